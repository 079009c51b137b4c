// The emulated display: mode set, cursor, row scan through the CRT controller ports.
#include <gtest/gtest.h>

#include <cstring>

#include "screen/screen.h"
#include "screen/test_host/test_host.h"
#include "screen/vga.h"

namespace {

TEST(Vga, ModeSetClearsTheWholeTextMemoryAndShowsTheCursor)
{
    test_host_reset();
    std::memset(vga.text_memory, 0xAB, sizeof vga.text_memory);
    set_row_scan(9);
    hide_cursor();
    set_video_mode(text_mode);
    for (int offset = 0; offset < text_memory_bytes; offset += 2) {
        ASSERT_EQ(vga.text_memory[offset], ' ') << offset;
        ASSERT_EQ(vga.text_memory[offset + 1], 0x07) << offset;
    }
    EXPECT_EQ(vga_row_scan(), 0);
    EXPECT_TRUE(vga_cursor_visible());
    hide_cursor();
    EXPECT_FALSE(vga_cursor_visible());
}

TEST(Vga, OtherModesChangeNothing)
{
    test_host_reset();
    set_video_mode(text_mode);
    vga.text_memory[0] = 'x';
    set_video_mode(0x13);
    EXPECT_EQ(vga.text_memory[0], 'x');
    EXPECT_STREQ(test_host_events(), "M");
}

TEST(Vga, RowScanGoesThroughTheCrtController)
{
    set_video_mode(text_mode);
    set_row_scan(12);
    EXPECT_EQ(vga_row_scan(), 12);
    EXPECT_EQ(read_port(port_crt_index), crt_preset_row_scan);
    EXPECT_EQ(read_port(port_crt_data), 12);
    set_row_scan(0);
    EXPECT_EQ(vga_row_scan(), 0);
    // Only the low 8 bits of a value reach the port.
    write_port(port_crt_data, 0x105);
    EXPECT_EQ(vga_row_scan(), 5);
}

TEST(Vga, BlinkGoesThroughTheAttributeControllersModeControl)
{
    test_host_reset();
    set_video_mode(text_mode);
    // Mode 3 leaves 0Ch: blink enabled, line graphics in the ninth column.
    read_port(port_input_status);
    write_port(port_attribute, 0x30);
    EXPECT_EQ(read_port(port_attribute_read), 0x0C);
    EXPECT_TRUE(vga_blink_enabled());

    set_blink(false);
    EXPECT_FALSE(vga_blink_enabled());
    EXPECT_EQ(vga.attribute[attribute_mode_control], 0x04) << "only bit 3 changes";
    EXPECT_EQ(read_port(port_attribute), 0x30) << "the display keeps reading the palette";
    set_blink(false);
    EXPECT_EQ(vga.attribute[attribute_mode_control], 0x04);
    set_blink(true);
    EXPECT_EQ(vga.attribute[attribute_mode_control], 0x0C);

    set_blink(false);
    set_video_mode(text_mode);
    EXPECT_TRUE(vga_blink_enabled()) << "a mode set enables blink again";
}

TEST(Vga, AttributePortTakesIndexAndDataInTurnUntilStatusIsRead)
{
    test_host_reset();
    set_video_mode(text_mode);
    // Index 10h and its value, then index 12h (colour plane enable) and its value.
    read_port(port_input_status);
    write_port(port_attribute, 0x30);
    write_port(port_attribute, 0x04);
    write_port(port_attribute, 0x32);
    write_port(port_attribute, 0x0F);
    EXPECT_FALSE(vga_blink_enabled());
    EXPECT_EQ(vga.attribute[0x12], 0x0F);
    // An index written without its value leaves the flip-flop on data: the
    // next index lands as a value, unless a read of 3DAh resets it first.
    write_port(port_attribute, 0x30);
    EXPECT_EQ(read_port(port_attribute), 0x30);
    write_port(port_attribute, 0x30);
    write_port(port_attribute, 0x0C);
    EXPECT_EQ(vga.attribute[attribute_mode_control], 0x30) << "the index went in as the value";
    read_port(port_input_status);
    write_port(port_attribute, 0x30);
    read_port(port_input_status);
    write_port(port_attribute, 0x30);
    write_port(port_attribute, 0x0C);
    EXPECT_TRUE(vga_blink_enabled());
    // The palette registers take values only with the palette source bit clear.
    read_port(port_input_status);
    write_port(port_attribute, 0x21);
    write_port(port_attribute, 0x3F);
    EXPECT_EQ(vga.attribute[1], 0x01);
    write_port(port_attribute, 0x01);
    write_port(port_attribute, 0x3F);
    EXPECT_EQ(vga.attribute[1], 0x3F);
}

TEST(Vga, MappingPointsAtTheTextMemory)
{
    map_video_memory();
    EXPECT_EQ(video_memory, vga.text_memory);
}

TEST(Vga, FramesRecordTheWindowAndTheShift)
{
    test_host_reset();
    set_video_mode(text_mode);
    map_video_memory();
    video_memory[4000] = 'Z';   // the 26th row, seen only while shifted
    set_row_scan(6);
    wait_retrace();
    const RecordedFrame *frame = test_host_frame(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->cause, FrameAtRetrace);
    EXPECT_EQ(frame->row_scan, 6);
    EXPECT_EQ(frame->memory[4000], 'Z');
    EXPECT_TRUE(frame->blink_enabled);
    EXPECT_EQ(test_host_retrace_count(), 1);
}

}  // namespace
