// A run of several outputs through the library itself, on every system the build runs on: each
// output gets what its writer wrote, and a writer's failure leaves every file of the run as it
// was, named in one line.

#include "OutputRun.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tooltest::TTempDir;

// One output of a case: its file's name, what it held before (nothing: no file), and what its
// writer writes, or the reason it gives.
struct TOutputCase {
    std::string Name;
    std::optional<std::string> Before;
    std::string Writes;
    std::optional<std::string> Fails;
};

struct TRunCase {
    const char* Name;
    std::vector<TOutputCase> Outputs;
};

void PrintTo(const TRunCase& C, std::ostream* Out) {
    *Out << C.Name;
}

std::map<std::string, std::string> Contents(const fs::path& Dir) {
    std::map<std::string, std::string> Files;
    for (const auto& Entry : fs::directory_iterator(Dir)) {
        std::ifstream In(Entry.path(), std::ios::binary);
        std::ostringstream Text;
        Text << In.rdbuf();
        Files[Entry.path().filename().string()] = Text.str();
    }
    return Files;
}

class OutputRun : public testing::TestWithParam<TRunCase> {};

TEST_P(OutputRun, ReplacesEveryOutputOrNone) {
    const TRunCase& C = GetParam();
    const TTempDir Dir;
    std::map<std::string, std::string> Before;
    std::map<std::string, std::string> Written;
    std::optional<std::string> Failing;
    render::TOutputRun Run;
    for (const TOutputCase& Output : C.Outputs) {
        if (Output.Before) {
            std::ofstream(Dir / Output.Name, std::ios::binary) << *Output.Before;
            Before[Output.Name] = *Output.Before;
        }
        Written[Output.Name] = Output.Writes;
        if (Output.Fails && !Failing) {
            Failing = "cannot write " + (Dir / Output.Name).string() + ": " + *Output.Fails;
        }
        Run.Add((Dir / Output.Name).string(), [&Output](std::FILE* File) {
            std::fputs(Output.Writes.c_str(), File);
            return Output.Fails;
        });
    }

    const auto Failure = Run.Write();

    ASSERT_EQ(Failure.has_value(), Failing.has_value());
    if (Failure) {
        EXPECT_EQ(Failure->Message(), *Failing);
        EXPECT_EQ(Contents(Dir.Path()), Before);
    } else {
        EXPECT_EQ(Contents(Dir.Path()), Written);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, OutputRun,
    testing::ValuesIn(std::vector<TRunCase>{
        {"ThreeNewFiles", {{"a.png", {}, "A", {}}, {"b.svg", {}, "B", {}}, {"c.txt", {}, "C", {}}}},
        {"ThreeFilesReplaced",
         {{"a.png", "old a", "A", {}}, {"b.svg", "old b", "B", {}}, {"c.txt", "old c", "C", {}}}},
        {"NewAndOldFiles",
         {{"a.png", {}, "A", {}}, {"b.svg", "old b", "B", {}}, {"c.txt", {}, "C", {}}}},
        {"LastWriterFailing",
         {{"a.png", "old a", "A", {}}, {"b.svg", {}, "B", {}}, {"c.txt", "old c", "C", "no room"}}},
        {"FirstWriterFailing",
         {{"a.png", {}, "A", "no picture"}, {"b.svg", "old b", "B", {}}, {"c.txt", {}, "C", {}}}},
    }),
    [](const testing::TestParamInfo<TRunCase>& Info) { return Info.param.Name; });

} // namespace
