// tools/setup.sh run by a user without root and without sudo: silent when everything is installed, else the
// one apt-get line that installs what is missing, and exit status 1.
#include "desktop/program.h"

#include "support/named_case.h"

#include <sys/stat.h>
#include <filesystem>
#include <fstream>

namespace {

using namespace desktop_testing;
namespace fs = std::filesystem;

struct SetupCase : testing_support::NamedCase {
    const char* reportedMissing;  // what the stubbed dpkg-query says is not installed
    int exitStatus;
    const char* err;
};

const SetupCase kCases[] = {
    {{"EverythingInstalled"}, "", 0, ""},
    {{"OnePackageMissing"},
     "xvfb",
     1,
     "tools/setup.sh: these Debian packages are missing: xvfb\n"
     "tools/setup.sh: installing them needs root, and there is no sudo; as root, run:\n"
     "    apt-get update && apt-get install -y --no-install-recommends xvfb\n"},
    {{"TwoPackagesMissingInTheListsOrder"},
     "xvfb cmake",
     1,
     "tools/setup.sh: these Debian packages are missing: cmake xvfb\n"
     "tools/setup.sh: installing them needs root, and there is no sudo; as root, run:\n"
     "    apt-get update && apt-get install -y --no-install-recommends cmake xvfb\n"},
};

// The full path of a command on this process's PATH.
std::string commandPath(const std::string& name) {
    const ProgramRun run = runCommand({"sh", "-c", "command -v \"$1\"", "sh", name});
    return run.out.substr(0, run.out.find('\n'));
}

class SetupTest : public ::testing::TestWithParam<SetupCase> {};

TEST_P(SetupTest, AsAnUnprivilegedUserSaysWhatToInstall) {
    const SetupCase& c = GetParam();
    // A folder the unprivileged user can read: the script, and a PATH of its own with no sudo on it.
    const fs::path folder = scratchFolder();
    const fs::path bin = folder / "bin";
    fs::create_directories(bin);
    fs::copy_file(LEXIBOO_SOURCE_DIR "/tools/setup.sh", folder / "setup.sh");
    for (const char* tool : {"bash", "id", "env"}) fs::create_symlink(commandPath(tool), bin / tool);
    std::ofstream(bin / "dpkg-query") << "#!" << commandPath("bash") << "\n"
                                      << "for missing in " << c.reportedMissing << "; do\n"
                                      << "    [ \"${@: -1}\" = \"$missing\" ] && exit 1\n"
                                      << "done\n"
                                      << "exec " << commandPath("dpkg-query") << " \"$@\"\n";
    for (const fs::path& path : {fs::path(folder).parent_path(), folder, bin, bin / "dpkg-query"})
        fs::permissions(path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(folder / "setup.sh", fs::perms::others_read, fs::perm_options::add);

    const ProgramRun run = runCommand({commandPath("setpriv"), "--reuid=65534", "--regid=65534",
                                       "--clear-groups", (bin / "bash").string(), "setup.sh"},
                                      {{"PATH", bin.string()}}, folder.string());
    EXPECT_EQ(run.exitStatus, c.exitStatus) << run.err;
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(Packages, SetupTest, ::testing::ValuesIn(kCases), testing_support::CaseName());

}  // namespace
