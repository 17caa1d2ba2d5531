// A build without libpng (the Windows build) refuses --png as a bad argument, whatever else is
// asked, so that surface-render draws nothing and writes nothing.

#include "PngSupport.h"
#include "RenderOptions.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <variant>
#include <vector>

namespace {

struct TPngRequest {
    const char* Name;
    std::vector<std::string> Args;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const TPngRequest& C, std::ostream* Out) {
    *Out << C.Name;
}

class PngRefused : public testing::TestWithParam<TPngRequest> {};

TEST_P(PngRefused, AsABadArgument) {
    ASSERT_FALSE(render::PngAvailable);
    const render::TParseOutcome Outcome = render::ParseRenderOptions(GetParam().Args);
    ASSERT_TRUE(std::holds_alternative<render::TArgumentError>(Outcome));
    EXPECT_EQ(std::get<render::TArgumentError>(Outcome).Message,
              "--png is not available in this build (no libpng for its target)");
}

INSTANTIATE_TEST_SUITE_P(Table, PngRefused,
                         testing::ValuesIn(std::vector<TPngRequest>{
                             {"ToAFile", {"--png", "a.png"}},
                             {"BesideATrace", {"--png", "a.png", "--trace", "-"}},
                             {"OnStandardOutput", {"--png", "-"}},
                             {"AfterOtherOptions", {"--size", "10x10", "--png", "a.png"}},
                         }),
                         [](const testing::TestParamInfo<TPngRequest>& Info) {
                             return Info.param.Name;
                         });

} // namespace
