// The folder table over many forms beside only reading the same forms: the
// cost of 汇总到一张表 above the loads it cannot avoid.
//   bench_folder SAMPLES_DIR [forms]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "model/load.h"
#include "model/model.h"
#include "seam.h"
#include "share/export.h"
#include <sys/stat.h>
#include <unistd.h>

// Reads the steady clock, which never steps back when the system time is set. Its starting point
// is arbitrary, so only the difference between two calls means anything.
static double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        fprintf(stderr, "usage: bench_folder SAMPLES_DIR [forms]\n");
        return 2;
    }
    std::string samples = std::string(argv[1]) + "/";
    int forms = argc > 2 ? atoi(argv[2]) : 1000;
    std::vector<std::string> names;
    vxs_list_dir(samples.c_str(), "*.vx", &names);
    if (names.empty()) {
        fprintf(stderr, "bench_folder: no forms in %s\n", argv[1]);
        return 1;
    }
    char tmp[260];
    vxs_temp_dir(tmp, sizeof tmp);
    // The process id keeps two runs at once out of each other's folder and table. The name is
    // appended straight to tmp, so tmp must already end in a separator.
    std::string dir = std::string(tmp) + "vexto_bench_folder_" + std::to_string(vxs_process_id()) + "/";
    mkdir(dir.c_str(), 0700);
    for (int k = 0; k < forms; k++) {
        char name[64];
        snprintf(name, sizeof name, "form%04d.vx", k);
        // The samples repeat in turn until there are enough forms: with 3 samples, form0003.vx is
        // a second copy of the first.
        vxs_copy_file((samples + names[k % names.size()]).c_str(), (dir + name).c_str());
    }
    std::vector<std::string> copies;
    vxs_list_dir(dir.c_str(), "*.vx", &copies);
    // The table goes beside the folder, not into it, so it never joins the forms being read and
    // the folder holds nothing but copies when it is removed.
    std::string out = std::string(tmp) + "vexto_bench_folder_" + std::to_string(vxs_process_id()) + ".csv";
    double best_read = 1e18, best_table = 1e18;
    for (int run = 0; run < 3; run++) {
        double t0 = now_ms();
        for (const std::string &n : copies) {
            form_load((dir + n).c_str());
            // Each form is freed before the next is loaded, so the baseline covers one load and
            // one release a form.
            model_free();
        }
        double t1 = now_ms();
        FolderTableResult res;
        folder_table_write(dir.c_str(), out.c_str(), "", &res);
        double t2 = now_ms();
        // A count that differs is only reported on stderr; the run's times are still used.
        if (res.forms != (int)copies.size())
            fprintf(stderr, "bench_folder: %d of %zu forms\n", res.forms, copies.size());
        // The two minima are kept apart, so the printed ratio may pair the read of one run with
        // the table of another.
        best_read = t1 - t0 < best_read ? t1 - t0 : best_read;
        best_table = t2 - t1 < best_table ? t2 - t1 : best_table;
    }
    int attr = vxs_file_attributes(out.c_str());
    FILE *f = attr != VX_ATTR_MISSING ? vxs_fopen(out.c_str(), "rb") : nullptr;
    // The size stays 0 when no table can be opened.
    long size = 0;
    if (f) {
        fseek(f, 0, SEEK_END);
        size = ftell(f);
        fclose(f);
    }
    printf("forms %zu\n", copies.size());
    printf("read only     %8.1f ms  (%.3f ms a form)\n", best_read, best_read / copies.size());
    printf("folder table  %8.1f ms  (%.3f ms a form, %.2f x reading, table %ld bytes)\n", best_table,
           best_table / copies.size(), best_table / best_read, size);
    // rmdir takes only an empty directory, so the copies have to go first.
    for (const std::string &n : copies) vxs_remove((dir + n).c_str());
    rmdir(dir.c_str());
    vxs_remove(out.c_str());
    return 0;
}
