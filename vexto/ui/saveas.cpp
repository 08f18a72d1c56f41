/*
 * Proposes a file name built from the form's values, lets the system dialog settle the path and
 * writes the form there. The global filename takes the new path only after the write has
 * succeeded, so a cancel or a failed write leaves the old one.
 */
#include "saveas.h"
#include "../base/limits.h"
#include "../base/gbk.h"
#include "../model/formfile.h"
#include "../doc/formsave.h"
#include "../model/model.h"
#include "../share/share.h"
#include "../doc/textfmt.h"
#include "../base/gbk.h"
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

void save_as_proposal(const char *values_name, char *out, int size)
{
    if (size <= 0) return;
    std::string name;
    if (values_name) {
        // at most 252 bytes, never half a character
        name.assign(values_name, gbk_cut_len(values_name, strlen(values_name), 252));
    }
    // removespacial edits a C string in place, so it gets a writable, terminated copy; reading
    // back from buf.data() stops at the first null.
    std::vector<char> buf(name.begin(), name.end());
    buf.push_back(0);
    removespacial(buf.data());
    name = buf.data();
    // A name of just "-" becomes empty here and so ends as "vexto.vx"; "A-" gives "A.vx".
    if (!name.empty() && name.back() == '-') name.pop_back();
    name = name.empty() ? "vexto.vx" : name + ".vx";
    snprintf(out, (size_t)size, "%s", name.c_str());
}

int DoFileOpenSave(vx_hwnd hwnd, int save)
{
    (void)save;
    status_check(hwnd);
    char *values = file_name_output(hwnd, 1, 1);
    char name[VX_PATH_MAX];
    save_as_proposal(values, name, sizeof name);
    free(values);
    // the dialog opens in the form's own folder (a proposal with a folder
    // part sets the dialog's start folder)
    char path[VX_PATH_MAX];
    // When folder and name together would not fit the buffer, the bare name is proposed instead of
    // a cut path.
    std::string dir = gbk_folder(filename);
    if (dir.size() + strlen(name) < sizeof path)
        snprintf(path, sizeof path, "%s%s", dir.c_str(), name);
    else
        snprintf(path, sizeof path, "%s", name);
    static const char filter[] = "录入性文件 (*.vx)\0*.vx\0所有文件 (*.*)\0*.*\0";
    if (!vxs_file_dialog(hwnd, 1, filter, "vx", path, sizeof path)) return 0;
    if (!SaveFile(hwnd, path)) return 0; // the writer has said why
    snprintf(filename, sizeof filename, "%s", path);
    return 1;
}
