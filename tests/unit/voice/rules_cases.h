// The cases of the written rules for the option fill: small forms, a
// sentence and the picks as "label=option/source" in decision order. The
// rules tests check them; the wider fill must give the same picks.
#pragma once
#include <string>
#include <vector>

struct RulesCase {
    std::vector<std::vector<std::string>> form;
    const char16_t *sentence;
    const char *picks;
};

// 主机厂 and 终端客户 share the word 北汽
inline const std::vector<std::vector<std::string>> kTwoFamilies = {
    {"S:主机厂", "R:北汽", "R:上汽"},
    {"S:终端客户", "R:北汽", "R:长安", "R:吉利"},
};

inline const std::vector<std::vector<std::string>> kMeasuredForm = {
    {"S:客户", "R:北汽", "R:蓝鲸智联"},        {"S:尺寸", "R:7寸", "R:12.8寸", "R:12.3寸"},
    {"S:屏幕尺寸", "R:12.3寸", "R:15.6寸"},    {"S:亮度", "R:500尼特", "R:800尼特"},
    {"S:分辨率", "R:1920X1080", "R:1280X720"}, {"S:电压", "R:12V", "R:24V"},
};

inline const std::vector<RulesCase> kExactCases = {
    // multiple choice: every mention, the longer one swallowing the shorter
    {{{"S:方案", "C:前装", "C:车载前装", "C:后装"}}, u"车载前装", "方案=车载前装/0"},
    {{{"S:方案", "C:前装", "C:车载前装", "C:后装"}}, u"方案 前装 后装", "方案=前装/0 方案=后装/0"},
    // single choice: the longest mention wins, the earlier on a tie
    {{{"S:客户", "R:北汽", "R:北汽新能源"}}, u"客户北汽新能源", "客户=北汽新能源/0"},
    {{{"S:客户", "R:北汽", "R:长安"}}, u"长安北汽", "客户=北汽/0"},
    // a one-character option is never picked
    {{{"S:是否", "R:是", "R:否"}}, u"是", ""},
    // comparison forms: 4k against 4K, 1920*1080 against an option with ×
    {{{"S:画质", "R:4K高清", "R:2K"}}, u"画质4k高清", "画质=4K高清/0"},
    // a byte that is not GBK costs only itself: the option stays and ticks
    {{{"S:客户", "R:北汽\xFF", "R:上汽"}}, u"客户 北汽", "客户=北汽?/0"},
    // nothing to go on
    {{{"S:客户", "R:北汽"}}, u" ，。 ", ""},
    {{{"S:客户", "R:北汽"}}, u"", ""},
};

inline const std::vector<RulesCase> kDuplicateCases = {
    {kTwoFamilies, u"主机厂北汽", "主机厂=北汽/0"}, // not again under 终端客户
    {kTwoFamilies, u"终端客户北汽", "终端客户=北汽/0"},
    {kTwoFamilies, u"北汽", "主机厂=北汽/0"}, // neither label: the first family
    {kTwoFamilies, u"主机厂北汽 终端客户长安", "主机厂=北汽/0 终端客户=长安/1"},
};

inline const std::vector<RulesCase> kMeasuredCases = {
    // a typed decimal point is kept for the measured pass
    {kMeasuredForm, u"客户 蓝鲸智联 尺寸12.8", "客户=蓝鲸智联/0 尺寸=12.8寸/0"},
    {kMeasuredForm, u"尺寸十二点八", "尺寸=12.8寸/0"},
    // one value per measure kind: the second 尺寸 row stays empty
    {kMeasuredForm, u"尺寸十二点三", "尺寸=12.3寸/0"},
    // after a brightness the rest of the sentence is still read
    {kMeasuredForm, u"亮度500尼特 分辨率1920乘1080", "亮度=500尼特/0 分辨率=1920X1080/0"},
    {kMeasuredForm, u"亮度五百尼特分辨率一二八零乘七二零电压十二伏", "亮度=500尼特/0 分辨率=1280X720/0 电压=12V/0"},
    {kMeasuredForm, u"分辨率19201080", "分辨率=1920X1080/0"},
    {kMeasuredForm, u"分辨率800乘600", ""},
};

inline const std::vector<RulesCase> kFuzzyCases = {
    // 鲸 and 京 sound alike: 0.9625 over a floor of 0.5
    {{{"S:客户", "R:北汽", "R:蓝鲸智联"}}, u"客户蓝京智联", "客户=蓝鲸智联/1"},
    // two near options: 0.9625 against 0.925 misses the margin of 0.06
    {{{"S:客户", "R:蓝鲸智联", "R:蓝鲸智连"}}, u"客户蓝京智联", ""},
    // a two-character option scoring 0.5 passes only with its label mentioned
    {{{"S:客户", "R:北汽", "R:长安"}}, u"客户白汽", "客户=北汽/1"},
    {{{"S:客户", "R:北汽", "R:长安"}}, u"白汽", ""},
    // 0.85 clears even the floor of an unmentioned label
    {{{"S:客户", "R:北汽", "R:长安"}}, u"北气", "客户=北汽/1"},
    // a partial mention of a long option
    {{{"S:方案", "R:车载前装方案", "R:后装"}}, u"方案车载前装", "方案=车载前装方案/1"},
    // nv and lv do not sound like nu and lu
    {{{"S:款式", "R:女装", "R:男装"}}, u"怒装", ""},
    {{{"S:颜色", "R:绿色", "R:红色"}}, u"路色", ""},
    {{{"S:款式", "R:女装", "R:男装"}}, u"钕装", "款式=女装/1"},
    // options with fewer than two hanzi take no part
    {{{"S:型号", "R:A1", "R:B2"}}, u"型号A2", ""},
};
