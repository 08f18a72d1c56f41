// The template finder: each form file of a folder is read as raw bytes, its
// runs of hanzi are its words, and the file whose words the sentence names
// best (or whose name the sentence starts with) becomes the template of a
// new, dated copy. Used by 新建 and by the start screen.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct FindCand {
    std::string path; // folder prefix + file name
    std::string name; // the file name alone
    int score = 0; // sum of the weights of the words found in the sentence
    int hits = 0; // number of such words
    std::string words; // the words found, joined by "、"
    int64_t mtime = 0; // last-write time (find_scan reads it for the candidates tied at the top only)
    int direct = 0; // direct_len of the sentence and the file name
};

enum { FIND_READ_MAX = 0x1400000 }; // 20 MiB: larger files are not scored

// appends the distinct words (runs of 2..12 hanzi) of the bytes, in order of
// first appearance; returns how many were appended
int find_words(const char *bytes, size_t len, std::vector<std::string> *out);
int word_weight(const std::string &word); // 1, 2 or 3
int word_is_stop(const std::string &word);
// the whole file (1 byte .. 20 MiB); false for a missing, empty or larger one
bool read_all(const char *path, std::string *out);
void score_one(const char *prefix, const char *name, const char *sentence, FindCand *c);
int direct_len(const char *sentence, const char *name);
// the path up to and including its last "\\" or "/"; false when it has none
bool folder_of_file(const char *path, char *buf, int size);
// prefix with a "\\" appended when it ends in neither "\\" nor "/"
std::string find_prefix(const char *folder);

// the new form's name for the current local time: the first of
// "YYYY_MM_DD_hh_mm_ss.vx", then "..._2.vx" .. "..._99.vx" that does not
// exist; 0 when all of them do (or the name does not fit)
int stamp_name(const char *prefix, char *buf, int size);
// copies source to a new file target: the source may be held open by
// others; the target is created only when no file of that name exists (an
// existing form is never overwritten); a partial target is deleted.
bool copy_shared(const char *src, const char *dst);
enum { COPY_OK = 1, COPY_FAILED = 0, COPY_NO_NAME = -1 };
// stamp_name + copy_shared, taking the next free name when a name appears
// meanwhile; the new path in buf. COPY_NO_NAME when every name of this
// second is taken.
int find_make_copy(const char *tmpl, const char *prefix, char *buf, int size);
// the message for COPY_NO_NAME
extern const char kFindNoNameMsg[];
// the hand-over file: prefix + "_vexto_voice.txt" with the sentence's bytes
std::string handover_path(const char *prefix);
bool write_handover(const char *prefix, const char *sentence);
// starts the program on the new form with /auto in the form's folder
int start_auto_instance(const char *newform, const char *folder);

// every form of the folder (prefix with its separator) in listing order,
// scored against the sentence, with its time and direct mention
void find_scan(const char *prefix, const char *sentence, std::vector<FindCand> *out);
// index of the first candidate with the largest direct mention above 0, or -1
int find_direct_winner(const std::vector<FindCand> &c);
// the menu's choice: the direct winner, else the highest score with the
// later time on ties; -1 for no candidates
int find_choose_menu(const std::vector<FindCand> &c);
// the start screen's choice: the direct winner, else more hits, higher
// score, plainer name (home_plain), later time; -1 for no candidates
int find_choose_home(const std::vector<FindCand> &c);
// the number of "-", "_" and ASCII digits in a file name
int home_plain(const char *name);
