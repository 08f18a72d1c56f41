// Chinese text primitives of the sentence matcher: GBK <-> UTF-16, pinyin
// readings and the sound-alike score, character classes, Chinese numerals,
// spoken-number normalisation and the comparison form of values.
// All wide text is UTF-16; every character tested here lies in the BMP.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

enum { VPY_COUNT = 6763 };
extern const int VPY_SYL_COUNT; // syllables in VPY_SYL
extern const char VPY_SYL[]; // "a,ai,an,...,zuo"
extern const char16_t VPY_WCH[VPY_COUNT]; // GB2312 hanzi in code order
extern const uint16_t VPY_SID[VPY_COUNT]; // index into VPY_SYL per hanzi

// Built once by vc_init (thread-safe), never freed.
extern std::vector<std::string> *g_pySyl;
extern std::map<char16_t, std::string> *g_pyMap;

std::u16string gbk2w(const char *gbk);
std::string w2gbk(const std::u16string &w);

void vc_init();
const std::string &pyOf(char16_t c); // empty when not one of the 6763 hanzi
double chSame(char16_t a, char16_t b);

bool isSpace(char16_t c);
bool isPunct(char16_t c);
std::u16string stripAll(const std::u16string &s);
std::u16string stripOpt(const std::u16string &s);

int cnVal(char16_t c);
int cnDigit(char16_t c);
bool isCnNum(char16_t c);
int64_t cnInt(const std::u16string &s);
bool unitAfter(char16_t c);
bool unitBefore(char16_t c);

std::u16string vc_num(const std::u16string &s);
std::u16string vc_cmp(const std::u16string &s);
bool isPureNum(const std::u16string &s);
int cnCount(const std::u16string &s);

// helpers shared by the matcher
inline bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
inline bool wContains(const std::u16string &hay, const std::u16string &needle)
{
    return hay.find(needle) != std::u16string::npos;
}
