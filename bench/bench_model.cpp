// Loads and saves forms of growing size and prints each time beside the time
// to read and write the same number of bytes raw, as ratios.
//   bench_model [max_rows]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include "model/formfile.h"
#include "doc/formsave.h"
#include "model/load.h"
#include "model/model.h"
#include "seam.h"
#include "doc/view.h"

static double now_ms()
{
    using namespace std::chrono;
    return duration<double, std::milli>(steady_clock::now().time_since_epoch()).count();
}

// A quotation-like table of rows lines (widths and closing line included): a
// label, options, an entry per row, repeated.
static std::string make_csv(int rows, int cols)
{
    // The widths line: for 3 columns it reads "1,7,7," and ends, like the lines below, with a
    // trailing comma.
    std::string s = "1";
    for (int c = 1; c < cols; c++) s += ",7";
    s += ",\n";
    // The loop makes rows - 2 lines, because the widths line and the closing line count as rows:
    // 50 rows are 48 body lines plus those two.
    for (int r = 1; r < rows - 1; r++) {
        s += "1";
        for (int c = 1; c < cols; c++) {
            s += ',';
            // The kind of cell repeats every six columns, but c == 1 is tested first, so column 1
            // alone gets the numbered label. Column 7, where k is 1 again, falls through to the
            // last branch together with column 6. The number in column 5 is r * c, so row 2 holds
            // 10 there.
            int k = c % 6;
            if (c == 1)
                s += "\xCF\xEE\xC4\xBF" + std::to_string(r) + ":"; // 项目N:
            else if (k == 2)
                s += "\xA1\xF0\xD1\xA1\xCF\xEE" + std::to_string(c); // ○选项
            else if (k == 3 || k == 4)
                s += "\xD1\xA1\xCF\xEE" + std::to_string(c);
            else if (k == 5)
                s += "\xA1\xF9" + std::to_string(r * c);
            else
                s += "\xA1\xF5\xB8\xB4\xD1\xA1"; // □复选
        }
        s += ",\n";
    }
    s += std::string((size_t)cols, ',') + "\n";
    return s;
}

// Replaces the file if it exists. Binary mode keeps the bytes as built, with no newline
// translation.
static void put(const std::string &path, const std::string &data)
{
    FILE *f = vxs_fopen(path.c_str(), "wb");
    fwrite(data.data(), 1, data.size(), f);
    fclose(f);
}

static double raw_read(const std::string &path, size_t n)
{
    // The buffer is made before the clock starts, so its allocation is not timed; the open and the
    // close are. The extra byte keeps it non-empty when n is 0.
    std::vector<char> buf(n + 1);
    double t = now_ms();
    FILE *f = vxs_fopen(path.c_str(), "rb");
    size_t got = fread(buf.data(), 1, n, f);
    fclose(f);
    if (got != n) fprintf(stderr, "short read\n");
    return now_ms() - t;
}

// Times open, write and close, with the data built beforehand. Nothing forces the bytes to disk,
// so this is the cost of handing them to the system.
static double raw_write(const std::string &path, size_t n)
{
    std::string data(n, 'x');
    double t = now_ms();
    FILE *f = vxs_fopen(path.c_str(), "wb");
    fwrite(data.data(), 1, n, f);
    fclose(f);
    return now_ms() - t;
}

// Runs f n times and keeps the smallest result. f returns its own elapsed milliseconds, so
// whatever it does outside its two clock readings is not counted. The minimum is used because
// other activity on the machine mostly adds time.
template <class F> static double best_of(int n, F f)
{
    double best = 1e30;
    for (int k = 0; k < n; k++) {
        double t = f();
        best = t < best ? t : best;
    }
    return best;
}

int main(int argc, char **argv)
{
    int max_rows = argc > 1 ? atoi(argv[1]) : 2000;
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    std::string csv = std::string(dir) + "bench_model.csv", vx = std::string(dir) + "bench_model.vx",
                raw = std::string(dir) + "bench_model.raw";
    struct Size {
        int rows, cols;
    } sizes[] = {{50, 10}, {200, 20}, {500, 50}, {1000, 50}, {2000, 50}};
    printf("%-11s %10s %9s %9s %9s %9s %9s %9s\n", "rows x cols", "vx bytes", "import", "save", "load", "save/raw",
           "load/raw", "imp/raw");
    for (const Size &s : sizes) {
        // The sizes are in ascending row order, so the first one over the limit ends the run: a
        // limit of 600 measures 50, 200 and 500 rows.
        if (s.rows > max_rows) break;
        put(csv, make_csv(s.rows, s.cols));
        int reps = s.rows >= 1000 ? 3 : 5;
        // The order of the three measurements matters: the save writes the model that the last
        // import left in memory, and the load then reads the file that the save wrote.
        double t_import = best_of(reps, [&] {
            double t = now_ms();
            if (!form_load(csv.c_str())) fprintf(stderr, "import failed\n");
            return now_ms() - t;
        });
        double t_save = best_of(reps, [&] {
            double t = now_ms();
            if (!SaveFile(nullptr, vx.c_str())) fprintf(stderr, "save failed\n");
            return now_ms() - t;
        });
        double t_load = best_of(reps, [&] {
            double t = now_ms();
            if (!form_load(vx.c_str())) fprintf(stderr, "load failed\n");
            return now_ms() - t;
        });
        // The position after seeking to the end is the file's size. It is printed and also sets
        // how many bytes the raw write and read handle.
        FILE *f = vxs_fopen(vx.c_str(), "rb");
        fseek(f, 0, SEEK_END);
        size_t n = (size_t)ftell(f);
        fclose(f);
        FILE *g = vxs_fopen(csv.c_str(), "rb");
        fseek(g, 0, SEEK_END);
        size_t ncsv = (size_t)ftell(g);
        fclose(g);
        // The raw write has a file of its own, so the saved form stays intact for the raw read
        // after it.
        double r_write = best_of(reps, [&] { return raw_write(raw, n); });
        double r_read = best_of(reps, [&] { return raw_read(vx, n); });
        // The import is set against reading the CSV's own byte count, since that is the file it
        // parses.
        double r_read_csv = best_of(reps, [&] { return raw_read(csv, ncsv); });
        char label[32];
        snprintf(label, sizeof label, "%d x %d", s.rows, s.cols);
        printf("%-11s %10zu %7.1fms %7.1fms %7.1fms %8.0fx %8.0fx %8.0fx\n", label, n, t_import, t_save, t_load,
               t_save / r_write, t_load / r_read, t_import / r_read_csv);
        // Shows each row as soon as it is measured, even when the output is piped, because the
        // later sizes take longer.
        fflush(stdout);
    }
    model_free();
    vxs_remove(csv.c_str());
    vxs_remove(vx.c_str());
    vxs_remove(raw.c_str());
    return 0;
}
