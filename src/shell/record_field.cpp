/*
 * Cuts a record's text into one piece per member for FieldTraits to parse. The pieces are views,
 * valid only while the caller's text lives.
 */
#include "shell/record_field.h"

namespace hh::record {

std::vector<std::string_view> SplitTopLevel(std::string_view s) {
  std::vector<std::string_view> out;
  int depth = 0;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '(' || c == '[' || c == '{') ++depth;
    if (c == ')' || c == ']' || c == '}') --depth;
    if (c == ',' && depth == 0) {
      out.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  // A blank tail is dropped: "a: 1," gives one item.
  if (!text::Trim(s.substr(start)).empty()) out.push_back(s.substr(start));
  return out;
}

}  // namespace hh::record
