// The open form: cell records, form-wide settings and the global tables that
// every part of the program reads and changes directly. One form per process.
#pragma once
#include <cstdint>
#include "../seam.h"
#include "../base/limits.h"

// One cell of the table. Owns `raw` and `text` (malloc'd, never null after a
// load). Fields keep their historic order.
struct win {
    int32_t used;
    char *raw;
    int32_t group;
    int32_t fam;
    int32_t status;
    int32_t style;
    int32_t out_index;
    int32_t number;
    int32_t x, y;
    int32_t w, h;
    char type[7];
    int32_t text_len;
    char *text;
    int32_t i, j;
    int32_t output;
    int32_t selected;
    int32_t hidden;
    int32_t rect[4];
    int32_t rect0[4];
};

struct win_c {
    int32_t x, y, w, h;
    int32_t id_q;
    int32_t cells;
    int32_t u_w, u_h;
    int32_t x_s, y_s;
    int32_t mm_s, mm_y_s;
    int32_t sizeX, sizeY;
    int32_t note_x, note_y, note_w, note_h;
    int32_t vs, vh;
    int32_t scroll_x, scroll_y;
    float scale;
    int32_t ziti;
    unsigned char z_rgb[3];
    unsigned char b_rgb[3];
    unsigned char w_rgb[3];
    char *font_name;
    int32_t rows, cols;
};

struct col_rec {
    int32_t start;
    int32_t width;
};
struct row_rec {
    int32_t start;
    int32_t height;
};

struct point_ij_t {
    int i, j, shown;
};

// kind letters by style index
extern const char *const g_kind_letters[10];
enum { K_S = 0, K_B, K_M, K_R, K_E, K_C, K_G, K_D, K_K, K_T };

// ---- the open form --------------------------------------------------------
extern win ***g_table; // g_rows row arrays of g_cols cell pointers
extern int g_rows, g_cols;
extern win **pwd; // 2 x id_q + 2 slots (table cells, note cell, blanks)
extern vx_hwnd *panniu; // 2 x id_q + 2 control handles
extern int g_slots; // allocated slot count of pwd and panniu
extern col_rec *mm; // column records (mm_s in use)
extern row_rec *mm_y; // row records (mm_y_s in use)
extern int g_mm_cap, g_mm_y_cap; // allocated counts of mm and mm_y
extern win_c initial;
extern point_ij_t point_ij;
extern char filename[VX_PATH_MAX];
extern char directory[VX_PATH_MAX];
extern int file_type; // 1 form file, 0 table file
extern int g_modified;
extern int s_grpNext;
extern int s_lastRFamily;
extern int g_force_join_group;
extern char g_copy_buf[256];
extern char g_picture_dir[VX_PATH_MAX];

// ---- cells ------------------------------------------------------------------
win *win_new(); // a default cell
void win_free(win *c);
void win_set_text(win *c, const char *s); // fresh copy; text_len = max(len, 20)
void win_set_raw(win *c, const char *s);
int kind_index(const char *type); // 0..9, -1 when not a kind letter
// the kind tests: every file asks these, never the letters themselves
int kind_in(const win *c, const char *letters); // a one-letter kind among letters ("RC")
int is_radio(const win *c); // R or K
int is_option(const win *c); // R, C, D or K
int is_on_off(const win *c); // R, K or C: a plain tick
int is_dated(const win *c); // D: a tick with its date box
int is_text_cell(const win *c); // E, D or T: has a text box to fill
int is_check(const win *c); // C: multiple choice
int is_entry(const win *c); // E: a text to fill
int is_label(const win *c); // S: a plain label
int is_picture(const win *c); // T: a picture cell

// ---- model set-up -----------------------------------------------------------
void windows_initial();
// the slots of a freshly read table of id_q cells: g_slots = 2 x id_q + 2,
// pwd holding the table cells in reading order, then the note cell (number
// id_q) and blank cells; panniu all empty. 0 when memory ran out.
int slots_alloc(int id_q);
int pwd_normalize(int count);
int group_increased();
int fileNoutput_initial(win **list);
int max_group(const int *v, int n);
int max_int(int a, int b);
void model_free(); // frees the whole open form
