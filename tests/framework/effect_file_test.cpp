#include "corvane/effect_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/headless_device.h"

namespace corvane {
namespace {

struct EffectCase {
    const char* name;
    const char* text;
    EffectFileCheck expected;
};

class EffectFileTest : public testing::TestWithParam<EffectCase> {};

TEST_P(EffectFileTest, ChecksTheTechniqueAndMatrices) {
    const EffectCase& c = GetParam();
    const std::string path = testing::TempDir() + "effect_" + c.name + ".fx";
    std::ofstream(path, std::ios::binary) << c.text;
    EXPECT_EQ(checkEffectFile(path), c.expected);
    std::remove(path.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EffectFileTest,
    testing::Values(
        EffectCase{"complete", "matrix World; matrix View; matrix Projection; technique10 Render { pass P0 {} }",
                   EffectFileCheck::Ok},
        EffectCase{"float4x4", "float4x4 World; float4x4 View; float4x4 Projection; technique Render {}",
                   EffectFileCheck::Ok},
        EffectCase{"noTechnique", "matrix World; matrix View; matrix Projection;", EffectFileCheck::MissingParts},
        EffectCase{"otherTechnique", "matrix World; matrix View; matrix Projection; technique10 Draw {}",
                   EffectFileCheck::MissingParts},
        EffectCase{"noProjection", "matrix World; matrix View; technique10 Render {}", EffectFileCheck::MissingParts},
        EffectCase{"commentedOut", "matrix World; matrix View; // matrix Projection;\ntechnique10 Render {}",
                   EffectFileCheck::MissingParts},
        EffectCase{"empty", "", EffectFileCheck::Unreadable}),
    [](const testing::TestParamInfo<EffectCase>& info) { return std::string(info.param.name); });

TEST(EffectFile, MissingFileIsUnreadable) {
    EXPECT_EQ(checkEffectFile(testing::TempDir() + "no-such-effect.fx"), EffectFileCheck::Unreadable);
}

TEST(EffectFile, ShippedEffectIsComplete) {
    EXPECT_EQ(checkEffectFile(testing_support::dataFile("basicEffect.fx")), EffectFileCheck::Ok);
}

}  // namespace
}  // namespace corvane
