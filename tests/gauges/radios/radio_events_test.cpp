// The bench's model of the radios' tuning events: the whole megahertz wraps
// at the band ends, the fraction steps by channel and wraps within the
// megahertz, and 65832 is left to the recorder.
#include <gtest/gtest.h>

#include <cstdint>

#include "host/events/event_model.h"

namespace {

struct TuningCase {
  const char* name;
  int32_t token;
  uint32_t word;
  uint32_t event;
  uint32_t retuned;
};

class RadioEventTest : public ::testing::TestWithParam<TuningCase> {};

TEST_P(RadioEventTest, RetunesTheFrequencyWord) {
  const TuningCase& c = GetParam();
  host::VariableTable variables;
  variables.SetInteger(c.token, static_cast<int32_t>(c.word));
  EXPECT_TRUE(host::ApplyKeyEvent(variables, c.event, 0));
  EXPECT_EQ(static_cast<uint32_t>(variables.Integer(c.token)), c.retuned);
}

INSTANTIATE_TEST_SUITE_P(
    Tuning, RadioEventTest,
    ::testing::Values(
        // COM whole megahertz, 118 to 136 and round.
        TuningCase{"com1_whole_up", 23, 0x1802, 65637, 0x1902},
        TuningCase{"com1_whole_up_into_the_thirties", 23, 0x2950, 65637, 0x3050},
        TuningCase{"com1_whole_up_wraps", 23, 0x3650, 65637, 0x1850},
        TuningCase{"com1_whole_down_wraps", 23, 0x1850, 65636, 0x3650},
        TuningCase{"com1_whole_down", 23, 0x3000, 65636, 0x2900},
        // COM channels every 25 kHz, wrapping without a carry.
        TuningCase{"com1_channel_up", 23, 0x1800, 65639, 0x1802},
        TuningCase{"com1_channel_up_to_75", 23, 0x1805, 65639, 0x1807},
        TuningCase{"com1_channel_up_next_ten", 23, 0x1807, 65639, 0x1810},
        TuningCase{"com1_channel_up_wraps", 23, 0x1897, 65639, 0x1800},
        TuningCase{"com1_channel_down_wraps", 23, 0x1800, 65638, 0x1897},
        TuningCase{"com1_channel_down", 23, 0x1810, 65638, 0x1807},
        TuningCase{"com1_between_channels_up", 23, 0x1803, 65639, 0x1805},
        TuningCase{"com1_between_channels_down", 23, 0x1803, 65638, 0x1802},
        // COM2 on its own token and events.
        TuningCase{"com2_whole_up", 870, 0x2212, 66437, 0x2312},
        TuningCase{"com2_whole_down", 870, 0x2212, 66436, 0x2112},
        TuningCase{"com2_channel_up", 870, 0x2212, 66440, 0x2215},
        TuningCase{"com2_channel_down", 870, 0x2212, 66438, 0x2210},
        // NAV whole megahertz, 108 to 117 and round; channels every 50 kHz.
        TuningCase{"nav1_whole_up", 24, 0x0850, 65641, 0x0950},
        TuningCase{"nav1_whole_up_into_110", 24, 0x0950, 65641, 0x1050},
        TuningCase{"nav1_whole_up_wraps", 24, 0x1795, 65641, 0x0895},
        TuningCase{"nav1_whole_down_wraps", 24, 0x0850, 65640, 0x1750},
        TuningCase{"nav1_channel_up", 24, 0x1000, 65643, 0x1005},
        TuningCase{"nav1_channel_up_wraps", 24, 0x1095, 65643, 0x1000},
        TuningCase{"nav1_channel_down_wraps", 24, 0x1000, 65642, 0x1095},
        TuningCase{"nav2_whole_up", 27, 0x1130, 65645, 0x1230},
        TuningCase{"nav2_whole_down", 27, 0x1130, 65644, 0x1030},
        TuningCase{"nav2_channel_up", 27, 0x1130, 65647, 0x1135},
        TuningCase{"nav2_channel_down", 27, 0x1130, 65646, 0x1125},
        // A word outside the band (an unset variable reads 0): up tunes
        // the band's lowest megahertz, down its highest, from either side.
        TuningCase{"com_unset_whole_up", 23, 0x0000, 65637, 0x1800},
        TuningCase{"com_unset_whole_down", 23, 0x0000, 65636, 0x3600},
        TuningCase{"nav_above_band_whole_down", 24, 0x2000, 65640, 0x1700},
        TuningCase{"nav_above_band_whole_up", 24, 0x2000, 65641, 0x0800},
        TuningCase{"nav_unset_channel_up_keeps_the_megahertz", 24, 0x0000, 65643, 0x0005}),
    [](const ::testing::TestParamInfo<TuningCase>& info) { return info.param.name; });

TEST(RadioEvents, SwitchOffSignalChangesNoFrequency) {
  host::VariableTable variables;
  variables.SetInteger(870, 0x2212);
  EXPECT_FALSE(host::ApplyKeyEvent(variables, 65832, 0));
  EXPECT_EQ(variables.Integer(870), 0x2212);
}

}  // namespace
