// The program's own files go beside it when it may write there, else to the
// user's application-data folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include "doc/ownfile.h"
#include "seam.h"

namespace {

std::string temp_base(const char *name)
{
    char dir[260];
    vxs_temp_dir(dir, sizeof dir);
    return std::string(dir) + "vexto_ownfile_test_" + std::to_string(vxs_process_id()) + "_" + name;
}

// ctest runs the tests of this binary as parallel processes: each keeps the
// program's own files (remembered folder, step log) in a folder of its own,
// so no test reads what another process just wrote
struct PrivateOwnDir {
    std::string dir;
    PrivateOwnDir()
    {
        dir = temp_base("own");
        std::filesystem::create_directories(dir);
        char tmp[260];
        vxs_temp_dir(tmp, sizeof tmp);
        own_dir_use((dir + tmp[strlen(tmp) - 1]).c_str());
    }
    ~PrivateOwnDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
} s_privateOwnDir;

void set_app_data(const std::string &dir)
{
#ifdef _WIN32
    _putenv_s("APPDATA", dir.c_str());
#else
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
#endif
}

TEST(OwnFile, BesideTheProgramElseApplicationData)
{
    std::string prog = temp_base("prog"), data = temp_base("data");
    std::filesystem::create_directories(prog);
    std::filesystem::create_directories(data);
    char sep = prog.find('/') != std::string::npos ? '/' : '\\';
    set_app_data(data);
    char buf[300];
    ASSERT_TRUE(own_dir_choose((prog + sep).c_str(), buf, sizeof buf));
    EXPECT_EQ(std::string(buf), prog + sep);
    EXPECT_TRUE(std::filesystem::is_empty(prog)); // the probe is gone

    ASSERT_TRUE(own_dir_choose((prog + sep + "missing" + sep).c_str(), buf, sizeof buf));
    std::string got = buf;
    EXPECT_EQ(got, data + sep + "vexto" + sep);
    EXPECT_TRUE(std::filesystem::is_directory(data + sep + "vexto"));
    EXPECT_EQ(dir_writable(got.c_str()), 1);
    EXPECT_EQ(dir_writable(""), 0);

    EXPECT_FALSE(own_dir_choose((prog + sep).c_str(), buf, 4)); // does not fit
    std::filesystem::remove_all(prog);
    std::filesystem::remove_all(data);
}

} // namespace
