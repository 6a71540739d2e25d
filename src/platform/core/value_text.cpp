/*
 * Turns field values into short text and reads them back. The readers trim blanks around their
 * input and give an empty optional, not a default, for text they can't parse. Vectors, quaternions
 * and colours share one tuple reader, which splits the text and passes each piece to the float
 * reader.
 */
#include "platform/core/value_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace hh::text {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r' || s.front() == '\n'))
    s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// Nine significant digits bring back any finite float, so the loop needs no more. 0.1f already
// stops at six as "0.1", and negative zero is written as "0".
std::string FromFloat(float v) {
  char buf[32];
  // Six digits first, so 50 reads "50" rather than "5e+01"; more only when needed to read back exactly.
  for (int precision = 6; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, double(v));
    if (std::strtof(buf, nullptr) == v) break;
  }
  std::string out = buf;
  if (out == "-0") out = "0";
  return out;
}

std::string FromBool(bool v) {
  return v ? "true" : "false";
}

std::optional<int> ToInt(std::string_view s) {
  s = Trim(s);
  // std::from_chars takes a minus sign but no plus, so a leading plus goes first.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The end check refuses trailing text, as in "12px"; a number too large for int arrives as an
  // error code.
  if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
  return v;
}

std::optional<float> ToFloat(std::string_view s) {
  std::string t(Trim(s));
  if (t.empty()) return std::nullopt;
  if (t.back() == 'f' || t.back() == 'F') t.pop_back();
  char* end = nullptr;
  float v = std::strtof(t.c_str(), &end);
  if (end != t.c_str() + t.size()) return std::nullopt;
  return v;
}

std::optional<bool> ToBool(std::string_view s) {
  s = Trim(s);
  if (s == "true" || s == "True" || s == "1" || s == "on") return true;
  if (s == "false" || s == "False" || s == "0" || s == "off") return false;
  return std::nullopt;
}

namespace {

// Numbers of a tuple written as "(a, b, c)", "a b c" or "a,b,c", optionally after a word like "RGBA".
std::optional<std::vector<float>> Numbers(std::string_view s, size_t count) {
  s = Trim(s);
  while (!s.empty() && ((s.front() >= 'A' && s.front() <= 'Z') || (s.front() >= 'a' && s.front() <= 'z')))
    s.remove_prefix(1);
  // With its word dropped, "RGBA(1, 0, 0, 1)" is now "(1, 0, 0, 1)". An opening bracket without
  // its closing one fails.
  if (!s.empty() && s.front() == '(') {
    if (s.back() != ')') return std::nullopt;
    s = s.substr(1, s.size() - 2);
  }
  std::vector<float> out;
  std::string cur;
  auto flush = [&]() -> bool {
    // Empty pieces are skipped, so the comma and blank in "1, 2" separate two numbers without
    // making a third.
    if (cur.empty()) return true;
    auto v = ToFloat(cur);
    cur.clear();
    if (!v) return false;
    out.push_back(*v);
    return true;
  };
  for (char c : s) {
    if (c == ',' || c == ' ' || c == '\t') {
      if (!flush()) return std::nullopt;
    } else {
      cur.push_back(c);
    }
  }
  // The last number has no separator after it and is still in cur.
  if (!flush() || out.size() != count) return std::nullopt;
  return out;
}

}  // namespace

std::optional<Vector2> ToVector2(std::string_view s) {
  auto n = Numbers(s, 2);
  if (!n) return std::nullopt;
  return Vector2{(*n)[0], (*n)[1]};
}

std::optional<Vector3> ToVector3(std::string_view s) {
  auto n = Numbers(s, 3);
  if (!n) return std::nullopt;
  return Vector3{(*n)[0], (*n)[1], (*n)[2]};
}

std::optional<Quaternion> ToQuaternion(std::string_view s) {
  auto n = Numbers(s, 4);
  if (!n) return std::nullopt;
  return Quaternion{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
}

std::optional<Color> ToColor(std::string_view s) {
  // Four numbers are tried first; with three, alpha becomes 1.
  if (auto n = Numbers(s, 4)) return Color{(*n)[0], (*n)[1], (*n)[2], (*n)[3]};
  if (auto n = Numbers(s, 3)) return Color{(*n)[0], (*n)[1], (*n)[2], 1.0f};
  return std::nullopt;
}

}  // namespace hh::text
