// The same-file check on Windows, through the system's own calls under test: two output names
// are one file when the system says they lead to one (its volume and index), whatever their
// spelling: case, hard links, short 8.3 names, \\?\ forms; a name not there yet by its folder and
// its name as the file system compares it; a device by its full name.

#include "OutputTarget.h"
#include "TempDir.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tooltest::TTempDir;

std::string Utf8(const fs::path& Path) {
    const std::u8string Text = Path.u8string();
    return {Text.begin(), Text.end()};
}

void MakeFile(const fs::path& Path) {
    std::ofstream(Path) << "old\n";
}

// The name the system gives Path in its short 8.3 form; empty where it gives none.
fs::path ShortName(const fs::path& Path) {
    wchar_t Short[MAX_PATH];
    const DWORD Length = GetShortPathNameW(Path.c_str(), Short, MAX_PATH);
    return Length > 0 && Length < MAX_PATH ? fs::path(Short) : fs::path();
}

fs::path LongForm(const fs::path& Path) {
    return fs::path(L"\\\\?\\" + fs::absolute(Path).make_preferred().wstring());
}

struct TSameFileCase {
    const char* Name;
    std::function<void(const fs::path& Dir)> Prepare;
    // The two names, made from the folder of the case.
    std::function<fs::path(const fs::path& Dir)> First;
    std::function<fs::path(const fs::path& Dir)> Second;
    bool Same;
};

void PrintTo(const TSameFileCase& C, std::ostream* Out) {
    *Out << C.Name;
}

class SameFileOnWindows : public testing::TestWithParam<TSameFileCase> {};

TEST_P(SameFileOnWindows, IsTheFileTheSystemNames) {
    const TSameFileCase& C = GetParam();
    const TTempDir Dir;
    const fs::path Folder = Dir.Path();
    if (C.Prepare) {
        C.Prepare(Folder);
    }
    const fs::path First = C.First(Folder);
    const fs::path Second = C.Second(Folder);
    if (First.empty() || Second.empty()) {
        GTEST_SKIP() << "the system gives no short name here";
    }
    EXPECT_EQ(render::NameTheSameFile(Utf8(First), Utf8(Second)), C.Same)
        << Utf8(First) << " and " << Utf8(Second);
    EXPECT_EQ(render::NameTheSameFile(Utf8(Second), Utf8(First)), C.Same);
}

std::function<fs::path(const fs::path&)> In(const wchar_t* Name) {
    return [Name](const fs::path& Dir) { return Dir / Name; };
}

std::function<fs::path(const fs::path&)> Device(const wchar_t* Name) {
    return [Name](const fs::path&) { return fs::path(Name); };
}

void TwoFiles(const fs::path& Dir) {
    MakeFile(Dir / L"a.png");
    MakeFile(Dir / L"b.png");
}

INSTANTIATE_TEST_SUITE_P(
    Table, SameFileOnWindows,
    testing::ValuesIn(std::vector<TSameFileCase>{
        {"CaseOfAFile", [](const fs::path& Dir) { MakeFile(Dir / L"a.png"); }, In(L"a.png"),
         In(L"A.PNG"), true},
        {"CaseOfANewName", nullptr, In(L"new.png"), In(L"NEW.Png"), true},
        {"CaseOfANewNameOutsideAscii", nullptr, In(L"поверхность.png"), In(L"ПОВЕРХНОСТЬ.PNG"),
         true},
        {"NameOutsideAscii", [](const fs::path& Dir) { MakeFile(Dir / L"日本.png"); },
         In(L"日本.png"), In(L"日本.png"), true},
        {"HardLinks",
         [](const fs::path& Dir) {
             MakeFile(Dir / L"a.png");
             fs::create_hard_link(Dir / L"a.png", Dir / L"b.png");
         },
         In(L"a.png"), In(L"b.png"), true},
        {"ShortName", [](const fs::path& Dir) { MakeFile(Dir / L"a long file name.png"); },
         In(L"a long file name.png"),
         [](const fs::path& Dir) {
             const fs::path Short = ShortName(Dir / L"a long file name.png");
             return Short.filename() == L"a long file name.png" ? fs::path() : Short;
         },
         true},
        {"LongPathForm", [](const fs::path& Dir) { MakeFile(Dir / L"a.png"); }, In(L"a.png"),
         [](const fs::path& Dir) { return LongForm(Dir / L"a.png"); }, true},
        {"LongPathFormOfANewName", nullptr, In(L"new.png"),
         [](const fs::path& Dir) { return LongForm(Dir / L"NEW.PNG"); }, true},
        {"TwoFiles", TwoFiles, In(L"a.png"), In(L"B.png"), false},
        {"TwoNewNames", nullptr, In(L"a.png"), In(L"b.png"), false},
        {"AFileAndANewName", [](const fs::path& Dir) { MakeFile(Dir / L"a.png"); }, In(L"a.png"),
         In(L"b.png"), false},
        {"NullDeviceInAnyCase", nullptr, Device(L"NUL"), Device(L"nul"), true},
        {"NullDeviceAndAFile", [](const fs::path& Dir) { MakeFile(Dir / L"a.png"); },
         Device(L"NUL"), In(L"a.png"), false},
    }),
    [](const testing::TestParamInfo<TSameFileCase>& Info) { return Info.param.Name; });

} // namespace
