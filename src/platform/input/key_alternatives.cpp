/*
 * Walks a '|' list in place through one shared loop that stops at the first name to pass a test:
 * the queries pass an Input lookup, while UseKeysDown passes a test that fails on purpose so the
 * walk reaches the end.
 */
#include "platform/input/key_alternatives.h"

#include "platform/input/input.h"

namespace hh {

namespace {

constexpr char kSeparator = '|';

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// True when the test holds for any non-blank name of the list.
template <typename Test>
bool AnyOf(std::string_view names, Test test) {
  while (true) {
    const size_t bar = names.find(kSeparator);
    // For "W| Up" the first pass tests "W"; the second finds no bar, so substr(0, npos) takes the
    // whole rest and Trimmed gives "Up".
    const std::string_view name = Trimmed(names.substr(0, bar));
    if (!name.empty() && test(name)) return true;
    if (bar == std::string_view::npos) return false;
    names.remove_prefix(bar + 1);
  }
}

}  // namespace

bool AnyKeyHeld(const Input& input, std::string_view names) {
  return AnyOf(names, [&](std::string_view k) { return input.GetKey(k); });
}

bool AnyKeyDown(const Input& input, std::string_view names) {
  return AnyOf(names, [&](std::string_view k) { return input.GetKeyDown(k); });
}

bool AnyKeyUp(const Input& input, std::string_view names) {
  return AnyOf(names, [&](std::string_view k) { return input.GetKeyUp(k); });
}

void UseKeysDown(Input& input, std::string_view names) {
  AnyOf(names, [&](std::string_view k) {
    input.UseKeyDown(k);
    return false;  // every name of the list
  });
}

}  // namespace hh
