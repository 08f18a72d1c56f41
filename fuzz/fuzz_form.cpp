// libFuzzer target: the form file reader, then the steps that follow a load
// (families, groups) and a save of whatever loaded.
#include <cstdint>
#include <cstdio>
#include <string>
#include "model/family.h"
#include "doc/formsave.h"
#include "model/formfile.h"
#include "model/model.h"
#include "seam.h"

static std::string temp_name(const char *tail)
{
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    return std::string(dir) + "fuzz_form_" + std::to_string(vxs_process_id()) + tail;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const std::string in = temp_name(".vx"), out = temp_name("_out.vx");
    FILE *f = vxs_fopen(in.c_str(), "wb");
    if (!f) return 0;
    fwrite(data, 1, size, f);
    fclose(f);
    file_type = 1;
    windows_initial();
    if (getwin(in.c_str())) {
        assign_families();
        group_increased();
        fileNoutput_initial(pwd);
        status_check(nullptr);
        SaveFile(nullptr, out.c_str());
    }
    model_free();
    return 0;
}
