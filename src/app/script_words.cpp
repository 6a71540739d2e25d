/*
 * Splits one script line into words for the parser. SplitWords skips blanks, then takes either a
 * plain word up to the next blank or a quoted one through ReadQuoted, until the line or its code
 * part ends.
 */
#include "app/script.h"

namespace hh::app {

namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads a quoted word starting at the opening quote; returns the index after the closing quote or npos.
size_t ReadQuoted(std::string_view line, size_t at, std::string& out) {
  for (size_t i = at + 1; i < line.size(); ++i) {
    char c = line[i];
    if (c == '"') return i + 1;
    if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) c = line[++i];
    out += c;
  }
  return std::string_view::npos;
}

}  // namespace

// On failure, words may hold those read before the error.
bool SplitWords(std::string_view line, std::vector<Word>& words, std::string& why) {
  words.clear();
  size_t i = 0;
  while (true) {
    while (i < line.size() && IsSpace(line[i])) ++i;
    if (i >= line.size() || line[i] == '#') return true;
    Word w;
    w.begin = i;
    if (line[i] == '"') {
      size_t after = ReadQuoted(line, i, w.text);
      if (after == std::string_view::npos) {
        why = "unterminated quote";
        return false;
      }
      // So "a"b is refused, while "a"#note is a word followed by a comment.
      if (after < line.size() && !IsSpace(line[after]) && line[after] != '#') {
        why = "text right after a closing quote";
        return false;
      }
      i = after;
    } else {
      while (i < line.size() && !IsSpace(line[i])) w.text += line[i++];
    }
    w.end = i;
    words.push_back(std::move(w));
  }
}

}  // namespace hh::app
