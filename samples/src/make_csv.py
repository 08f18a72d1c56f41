#!/usr/bin/env python3
"""Writes the quotation tables of samples/src/ as a user would type them in a
spreadsheet: the template and a few filled forms (UTF-8 with and without a
byte-order mark, and GBK). samples/build.sh turns them into .vx forms."""
import os

TEMPLATE = [
    ["报价单"],
    ["客户:", "○北汽", "比亚迪", "长安", "吉利", "其他", "※"],
    ["尺寸:", "○7寸", "10.1寸", "12.3寸", "15.6寸"],
    ["分辨率:", "○1024X600", "1280X800", "1920X720", "1920X1080"],
    ["亮度:", "○500nit", "800nit", "1000nit"],
    ["电压:", "○5V", "12V", "24V"],
    ["温度:", "○-20~70℃", "-30~85℃", "-40~85℃"],
    ["接口:", "□LVDS", "MIPI", "RGB", "eDP"],
    ["触摸:", "○无", "电阻", "电容"],
    ["年用量:", "※", "", "单价:", "※"],
    ["项目阶段:", "○样品", "小批量", "量产"],
    ["日期:", "报价", "☆ ", "", "送样", "☆ "],
    ["备注:", "※"],
]
WIDTH = 12


def filled(picks, values):
    out = []
    for row in TEMPLATE:
        row = list(row)
        label = row[0].rstrip(":")
        if label in picks and len(row) > 1:
            check = row[1][:1] in "□■"
            on, off = ("■", "□") if check else ("●", "○")
            for k in range(1, len(row)):
                name = row[k][1:] if row[k][:1] in "●○□■" else row[k]
                if name in picks[label]:
                    row[k] = on + name
                elif k == 1:
                    row[k] = off + name
        for k in range(len(row)):
            row[k] = values.get((label, k), row[k])
        out.append(row)
    return out


def write(name, rows, enc, bom):
    lines = []
    for row in rows:
        row = row + [""] * (WIDTH - len(row))
        lines.append(",".join('"%s"' % c.replace('"', '""') if ("," in c or '"' in c) else c
                              for c in row) + "\r\n")
    lines.append("," * (WIDTH - 1) + "\r\n")
    data = "".join(lines).encode(enc)
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), name), "wb") as f:
        f.write((b"\xef\xbb\xbf" if bom else b"") + data)


write("报价单_模板.csv", TEMPLATE, "utf-8", True)
write("报价单_北汽_2026-12-03.csv", filled(
    {"客户": ["北汽"], "尺寸": ["10.1寸"], "分辨率": ["1280X800"], "亮度": ["800nit"], "电压": ["12V"],
     "温度": ["-30~85℃"], "接口": ["LVDS", "MIPI"], "触摸": ["电容"], "项目阶段": ["样品"]},
    {("年用量", 1): "※5000", ("年用量", 4): "※186", ("日期", 2): "★ 2026-12-3",
     ("备注", 1): "※要求宽温, 外壳由客户提供"}), "gbk", False)
write("报价单_比亚迪_2026-12-10.csv", filled(
    {"客户": ["比亚迪"], "尺寸": ["12.3寸"], "分辨率": ["1920X720"], "亮度": ["1000nit"], "电压": ["12V"],
     "温度": ["-40~85℃"], "接口": ["eDP"], "触摸": ["电容"], "项目阶段": ["小批量"]},
    {("年用量", 1): "※20000", ("年用量", 4): "※420", ("日期", 2): "★ 2026-12-10",
     ("日期", 5): "★ 2026-12-18"}), "utf-8", True)
write("报价单_长安_2026-12-15.csv", filled(
    {"客户": ["长安"], "尺寸": ["7寸"], "分辨率": ["1024X600"], "亮度": ["500nit"], "电压": ["5V"],
     "温度": ["-20~70℃"], "接口": ["RGB"], "触摸": ["无"], "项目阶段": ["量产"]},
    {("年用量", 1): "※120000", ("年用量", 4): "※95", ("日期", 2): "★ 2026-12-15"}), "utf-8", False)
