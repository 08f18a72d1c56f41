// The word tables of the wider sentence understanding.
#include "vc_words.h"

// Longer words come before the words they begin with, so "英寸" is read
// before "寸" would leave "英" behind.
const std::vector<VwUnit> g_vwUnits = {
    {u"尼特", u"nit", 2},   {u"nits", u"nit", 2}, {u"nit", u"nit", 2},   {u"cd/m2", u"nit", 2}, {u"伏特", u"V", 4},
    {u"伏", u"V", 4},       {u"V", u"V", 4},      {u"英寸", u"inch", 6}, {u"inch", u"inch", 6}, {u"寸", u"inch", 6},
    {u"吋", u"inch", 6},    {u"\"", u"inch", 6},  {u"摄氏度", u"C", 5},  {u"°C", u"C", 5},      {u"℃", u"C", 5},
    {u"度", u"C", 5},       {u"毫米", u"mm", 0},  {u"mm", u"mm", 0},     {u"厘米", u"cm", 0},   {u"cm", u"cm", 0},
    {u"千赫兹", u"kHz", 0}, {u"kHz", u"kHz", 0},  {u"赫兹", u"Hz", 0},   {u"赫", u"Hz", 0},     {u"Hz", u"Hz", 0},
    {u"千瓦", u"kW", 0},    {u"kW", u"kW", 0},    {u"瓦特", u"W", 0},    {u"瓦", u"W", 0},      {u"W", u"W", 0},
    {u"毫安时", u"mAh", 0}, {u"mAh", u"mAh", 0},  {u"毫安", u"mA", 0},   {u"mA", u"mA", 0},     {u"安培", u"A", 0},
    {u"安", u"A", 0},       {u"A", u"A", 0},      {u"千克", u"kg", 0},   {u"公斤", u"kg", 0},   {u"kg", u"kg", 0},
    {u"克", u"g", 0},       {u"g", u"g", 0},      {u"毫秒", u"ms", 0},   {u"ms", u"ms", 0},     {u"米", u"m", 0},
    {u"m", u"m", 0},
};

// No word here begins another, so their order is free. "K" also covers "k", since vw_at ignores
// ASCII case.
const std::vector<VwMult> g_vwMults = {
    {u"亿", 100000000}, {u"万", 10000}, {u"千", 1000}, {u"K", 1000}, {u"百", 100},
};

// "块钱" stands before "块" and "毛钱" before "毛", so that 钱 is not left behind. Counting in tenths
// keeps sums whole: 三块五 is 3 * 10 + 5 = 35 tenths, or 3.5 yuan.
const std::vector<VwMoney> g_vwMoney = {
    {u"块钱", 10}, {u"块", 10}, {u"元", 10}, {u"毛钱", 1}, {u"毛", 1}, {u"角", 1},
};

const std::vector<const char16_t *> g_vwPercent = {u"百分之"};

// "下下周" contains "下周" one character in, so a scan must try the earlier position first or it reads
// one week instead of two.
const std::vector<VwDays> g_vwWeekLead = {
    {u"下下周", 2}, {u"下下个星期", 2}, {u"下下星期", 2}, {u"下周", 1},      {u"下个星期", 1}, {u"下星期", 1},
    {u"下礼拜", 1}, {u"下个礼拜", 1},   {u"这周", 0},     {u"本周", 0},      {u"这个星期", 0}, {u"这星期", 0},
    {u"这礼拜", 0}, {u"这个礼拜", 0},   {u"上周", -1},    {u"上个星期", -1}, {u"上星期", -1},
};

const std::vector<const char16_t *> g_vwWeekday = {u"星期", u"礼拜", u"周"};

// 日 and 天 are both Sunday, and 末 shares 6 with 六, so 周末 means Saturday.
const std::vector<VwDays> g_vwDayOfWeek = {
    {u"一", 1}, {u"二", 2}, {u"三", 3}, {u"四", 4}, {u"五", 5}, {u"六", 6}, {u"日", 7}, {u"天", 7}, {u"末", 6},
};

const std::vector<VwDays> g_vwMonthLead = {
    {u"下下个月", 2}, {u"下个月", 1}, {u"下月", 1}, {u"这个月", 0}, {u"本月", 0}, {u"这月", 0}, {u"上个月", -1},
};

const std::vector<VwDays> g_vwMonthPart = {
    {u"月底", -1},
    {u"月末", -1},
    {u"月初", 1},
};

const std::vector<VwNeg> g_vwNegations = {
    {u"不需要", 1}, {u"不是", 0}, {u"不要", 1}, {u"没有", 1}, {u"不用", 1},
    {u"不带", 1},   {u"除了", 0}, {u"不选", 0}, {u"别", 0},
};

// 别 ends words such as 特别 but begins 别克, 别墅 and 别名, so a check has to look one character before 别
// as well as at it.
const std::vector<const char16_t *> g_vwNotNegations = {
    u"特别", u"区别", u"分别", u"类别", u"性别", u"级别", u"告别", u"识别", u"辨别",
    u"差别", u"个别", u"别克", u"别墅", u"别名", u"鉴别", u"判别", u"派别", u"有别",
};

const std::vector<const char16_t *> g_vwDateLabels = {
    u"日期", u"时间", u"交期", u"交货", u"到货", u"发货", u"送样", u"截止", u"期限",
    u"日子", u"哪天", u"生日", u"完成", u"提交", u"出货", u"上线", u"开始", u"结束",
};

// "选择" must come before "选", or a match would stop short and leave 择 in front of the option.
const std::vector<const char16_t *> g_vwLeadIns = {u"选择", u"选", u"用", u"要", u"是", u"为", u"的"};

const std::vector<const char16_t *> g_vwTimeLeads = {u"上午", u"下午", u"晚上", u"早上", u"中午",
                                                     u"凌晨", u"傍晚", u"早晨", u"夜里", u"半夜"};

// 点 is also the spoken decimal point, so the second character is what tells 三点钟 from 三点五.
const std::vector<const char16_t *> g_vwTimeTails = {u"点钟", u"点半", u"点整", u"点多"};

const std::vector<const char16_t *> g_vwNoneOptions = {u"无", u"否", u"没有", u"不需要", u"不要", u"不带"};

// The marks and the space can match only in text that has not yet been stripped of them.
const std::vector<const char16_t *> g_vwDateJoins = {u"、", u"和", u"跟", u"及", u"，", u",", u" "};

const std::vector<const char16_t *> g_vwRangeJoins = {u"到", u"至", u"~", u"～", u"-", u"—", u"－"};

static char16_t lower(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; }

size_t vw_at(const std::u16string &s, size_t pos, const char16_t *word)
{
    size_t n = std::char_traits<char16_t>::length(word);
    // An empty word counts as no match, so a nonzero result always moves the caller forward.
    if (n == 0 || pos + n > s.size()) return 0;
    for (size_t k = 0; k < n; k++)
        if (lower(s[pos + k]) != lower(word[k])) return 0;
    return n;
}

// Returns the first match in list order, not the longest, so a longer word has to be listed before
// any word it begins with.
size_t vw_any(const std::u16string &s, size_t pos, const std::vector<const char16_t *> &words)
{
    for (const char16_t *w : words)
        if (size_t n = vw_at(s, pos, w)) return n;
    return 0;
}
