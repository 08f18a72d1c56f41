// The statistics fill (统计填): the open form's empty option groups and
// number entries get what its sibling forms in the same folder most often
// hold, preferring the siblings that agree with what is already ticked.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "../model/model.h"
#include "../seam.h"

// ---- helpers ---------------------------------------------------------------------
// appends prefix + name of every form file (*.vx) of the folder except
// `skip` (compared without regard to ASCII case; nothing skipped when empty)
void list_tables(const char *prefix, const char *skip, std::vector<std::string> *out);
// the part after the last "\\" or "/" (the whole path without one)
void base_name_of(const char *path, char *buf, int size);
// the row's label: its first cell with a text that is neither a tick nor an
// entry or dated cell; false and an empty buffer when there is none
bool row_label_of(int row, char *buf, int size);
// a number text at the start of text ("12.8", "1920X1080", "70%", "3:2")
bool grab_num(const char *text, char *buf, int size);
// first occurrence of the text's bytes in data, or -1
long mem_find(const char *data, size_t len, const char *text);
long mem_find(const char *data, size_t len, const std::string &text);
bool cell_is_check(const win *c);

// ---- the fill -----------------------------------------------------------------------
// What one run decided, for vexto-cli and the tests.
struct StatsPick {
    int block, option, source; // VPICK_STATS_FILTERED or VPICK_STATS_ALL
};
struct StatsEntry {
    int row, col; // table position of the filled entry
    std::string text;
};
struct StatsRun {
    int total = 0; // places filled
    int filtered_n = 0, n = 0; // siblings in the filtered set / all siblings
    int chosen = 0; // entries of the chosen list
    int fallback = 0; // picks of the pass over all siblings
    std::vector<StatsPick> picks; // application order
    std::vector<StatsEntry> entries;
    std::vector<std::string> block_labels, option_texts; // of each pick, GBK
};

// Fills the open form from its siblings, shows the summary and commits one
// undo step; returns the number of places filled (0 silently without a
// table or a folder, 0 with a message without siblings).
int stats_fill_core(vx_hwnd main);
int stats_fill_core_run(vx_hwnd main, StatsRun *run);

// Counting over the siblings' bytes: `needles[k]` holds the alternative byte
// texts of string k (each begins with its two-byte mark); found[k] is 1 when
// any of them occurs in data. One pass over the data for all strings.
struct StatsScanner {
    size_t count = 0;
    std::vector<int> slot; // two leading bytes -> index into by_pair, -1 for none
    std::vector<std::vector<std::pair<uint32_t, std::string>>> by_pair;
    std::vector<std::pair<uint32_t, std::string>> short_texts;
    unsigned char first[256] = {0};
    int firsts = 0;
    unsigned char only_first = 0;
};
void stats_scanner_init(StatsScanner *sc, const std::vector<std::vector<std::string>> &needles);
void stats_scanner_run(const StatsScanner &sc, const char *data, size_t len, std::vector<char> *found);
void stats_scan(const char *data, size_t len, const std::vector<std::vector<std::string>> &needles,
                std::vector<char> *found);
// the same by one plain byte search per text (the reference of the tests)
void stats_scan_plain(const char *data, size_t len, const std::vector<std::vector<std::string>> &needles,
                      std::vector<char> *found);
