// The BIOS side of the keyboard: hosts deliver keystrokes, the core gets key values.
#include "screen/host.h"
#include "screen/keys.h"
#include "screen/screen.h"

int key_from_keystroke(int keystroke)
{
    int character = keystroke & 0xFF;
    int scan = (keystroke >> 8) & 0xFF;
    // An extended key: a zero character, or E0h from the grey keys (E0h with
    // no scan code is the character 224 typed as itself).
    if (character == 0 || (character == 0xE0 && scan != 0))
        return 0x100 + scan;
    return character;
}

int waiting_from_keystroke(int keystroke)
{
    // A keystroke of 0000h still waits; callers only ask zero or not.
    return keystroke == 0 ? -1 : keystroke;
}

int keystroke_for_character(unsigned char character)
{
    return character;
}

int read_key()
{
    return key_from_keystroke(host_take_keystroke());
}

int key_waiting()
{
    int keystroke = host_peek_keystroke();
    return keystroke == no_keystroke ? 0 : waiting_from_keystroke(keystroke);
}
