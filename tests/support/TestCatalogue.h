#pragma once
// Small catalogues for tests: `groups` regular groups of `designs` designs named "G<g>_D<d>",
// each group with the onboarding entries "PalmTree" and "BowlingBall", one season group and a
// VIP group. No pictures are behind the designs.
#include <memory>

class TattooConfig;

namespace testing_support {
std::shared_ptr<TattooConfig> MakeTestCatalogue(int groups, int designs);
}
