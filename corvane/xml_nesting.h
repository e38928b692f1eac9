#pragma once

#include <string_view>

namespace corvane {

// TinyXML parses nested elements recursively, so a document nested deep
// enough overflows the stack before any game code sees it. This scanner reads
// the text the way TinyXML does, without recursion, and answers whether its
// elements nest at most `limit` deep.
//
// It accepts a sane subset of what TinyXML reads: any text it cannot be sure
// TinyXML reads the same way (a malformed numeric character reference, which
// TinyXML can let run over quotes and tags, or an unusual XML declaration)
// is answered with false as well. TinyXML stops at the first error, so a
// document it would reject counts only as deep as TinyXML gets.
bool xmlNestingWithin(std::string_view text, int limit);

}  // namespace corvane
