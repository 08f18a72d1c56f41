// Pasted text made fit for a cell's edit control.
#pragma once
#include <string>

// cleans pasted text for an edit control: tabs become blanks; line breaks
// become CR LF in a multi-line control and a blank in a single-line one
std::string paste_clean(const char *text, int multiline);
// the clipboard text to paste as GBK: the Unicode text when it converts to
// 1..1024 bytes (terminator included), else the first 1023 bytes of the ANSI
// text, repaired when it was UTF-8; then cleaned. 0 when nothing to paste.
int paste_prepare(const std::u16string *unicode, const char *ansi, int multiline, std::string *out);
