// What a form folder remembers beside its forms: the voice records (one line
// per sentence a form was made from), the category dictionary learned from
// them and the statistics file that caches the last analysis. All texts are
// GBK; every file name is the folder prefix plus a fixed name.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "../seam.h"

// One category heard in the records, with the values said after it.
struct VGroup {
    std::string name;
    std::vector<std::string> values;
    std::vector<int> counts; // parallel to values
    int heard = 0; // how often the category was heard in all
};

// ---- folder prefix ------------------------------------------------------------
// The folder of `path` with its trailing separator; ".\\" when it has none.
std::string folder_prefix_of(const char *path);

// ---- GBK text helpers of the mining (units are two-byte characters) --------------
bool vgb_lead(unsigned char c);
bool vgb_trail(unsigned char c);
int vgb_len(const std::string &s); // bytes / 2, rounded up
bool vhas(const std::string &a, const std::string &b); // b inside a
std::string vfirst(const std::string &s);
std::string vlast(const std::string &s);
bool vbad_edge(const std::string &s); // begins or ends with a filler character
double voverlap(const std::string &a, const std::string &b);
bool vvalue_after(const std::string &text, size_t p, std::string *out);
void vruns(const std::string &text, std::vector<std::string> *out);
void vg_add(VGroup *g, const std::string &value);
// the group of that exact name, or null
VGroup *vg_find(std::vector<VGroup> *groups, const std::string &name);

// ---- side files ------------------------------------------------------------------
// Appends "YYYY-MM-DD hh:mm:ss\t" + sentence + CR LF to the voice record
// file named by the local time. 1 when written; 0 for a null or empty
// sentence or a file that cannot be written.
int voice_log_append(const char *prefix, const char *sentence);
// Appends category TAB value CR LF to the category dictionary.
int lex_write(const char *prefix, const char *category, const char *value);
// The newest voice record files (bare names, newest first, at most 20).
void vlog_files(const char *prefix, std::vector<std::string> *names);
// name TAB low 32 bits of the size TAB write time folded to 32 bits
std::string vlog_fp(const char *prefix, const std::string &name);
void stats_db_file(const char *prefix, char *buf, int size);
// Writes the statistics file whole; leaves the old one when it cannot.
int stats_db_save(const char *prefix, const std::vector<VGroup> &groups, int lines);
// 1 with the stored groups when the file exists and was written for exactly
// the record files present now; 0 otherwise (groups cleared when it was read).
int stats_db_load(const char *prefix, std::vector<VGroup> *groups, int *lines);
// The statistics file's text split by its grammar (also for damaged files).
void stats_db_parse(const std::string &data, std::vector<VGroup> *groups, std::vector<std::string> *fps);

// ---- mining ----------------------------------------------------------------------
// Mines the newest records into groups, with the open form's rows (when it
// has a table) and the dictionary as what is known. `lines` is the number
// of record lines taken up. Appends newly heard pairs to the dictionary.
void voice_group_collect(const char *prefix, std::vector<VGroup> *groups, int *lines);
// the same with its own millisecond clock (tests); `learn` 0 writes nothing
void voice_group_collect_clock(const char *prefix, std::vector<VGroup> *groups, int *lines, uint32_t (*clock)(),
                               int learn);

// ---- the check ---------------------------------------------------------------------
// The whole check with its questions; 1 when a row was added.
int voice_group_check(vx_hwnd owner, const char *prefix);
