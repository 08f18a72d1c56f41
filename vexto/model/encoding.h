// Text encoding helpers: spotting UTF-8, repairing UTF-8 bytes held where GBK
// was expected, and rewriting a GBK text file as UTF-8 with a byte-order mark.
#pragma once
#include <cstddef>

// number of multi-byte UTF-8 sequences (lenient: overlong forms pass); 0 when
// a byte cannot start or continue UTF-8, or when there is none
int IsUtf8Text(const unsigned char *bytes, size_t length);
// strict: sequences in a well-formed UTF-8 string, 0 for ASCII, -1 when not UTF-8
int utf8_seq_count(const char *text);
// turns UTF-8 bytes that decode to Chinese into GBK, in place; 1 when changed.
// The buffer holding text must be at least 520 bytes or text's own size.
int fix_utf8_mojibake(char *text);
// rewrites a GBK text file as EF BB BF + UTF-8; 1 when rewritten
int CsvConvertToUtf8Bom(const char *path);

// the whole file in binary; 0 when it cannot be read completely
#include <string>
int read_whole_file(const char *path, std::string *out);
