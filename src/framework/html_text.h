// The readable text of an HTML page, for showing a page as plain text: nothing of it runs.
//
// Tags are dropped; script, style and head sections and comments are dropped with their
// contents. Block tags (div, li, tr, table, hr ...) end the line, <br> always starts a new one,
// paragraphs and headings are followed by an empty line; cells (td, th) are separated by a tab.
// Runs of blanks and line ends of the source become one blank (inside pre they are kept); the
// entities &amp; &lt; &gt; &quot; &apos; &nbsp; and numeric ones (&#65; &#x41;) become their
// characters, characters above 255 a '?'. A '<' that does not start a tag stays as text. Blanks
// at line ends are dropped, blank lines never come more than one in a row, and lines end with
// CR LF. Plain C++ without platform headers, so that it can be fuzzed natively.
#pragma once

#include <string>

std::string HtmlToText(const std::string& html);
