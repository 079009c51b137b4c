#pragma once
// Which layout an art file gets, told by its name: the catalogue lists by it,
// and the viewer and the render tool lay out by it. A few formats also carry
// a signature in their first bytes, which wins over the name when the file
// is prepared.

enum ArtKind : unsigned char {
    TextArt = 0,
    AnsiArt = 1,
    NotArt = 2,
    XBinArt = 3,         // .xb: header, palette, font, compressed cells
    BinaryTextArt = 4,   // .bin: bare character/attribute pairs
    ArtworxArt = 5,      // .adf: palette, font, then 80-column pairs
    IceDrawArt = 6,      // .idf: bounds, run-length cells, font and palette at the end
    TundraArt = 7,       // .tnd: a stream of cells with 24-bit colours
    PcboardArt = 8,      // .pcb: text with @X colour codes
    AvatarArt = 9,       // .avt: text with ^V and ^Y commands
    RipArt = 10,         // .rip: vector graphics, listed but not shown
};
constexpr int art_kind_count = 11;

// The kind a name's extensions make it, in any case of letters: `.asc`,
// `.txt`, `.nfo`, `.diz` (a pack's FILE_ID.DIZ) or `.cpp` anywhere in it make plain text (first, so
// `x.ans.txt` is text), `.ans` makes ANSI art; else the scene's other formats
// by the name's last extension (`.xb`, `.bin`, `.adf`, `.idf`, `.tnd`,
// `.pcb`, `.avt`, `.rip`); anything else is NotArt.
ArtKind art_kind_of_name(const char *name);
// Whether `small_text` (no capital letters) stands anywhere in `name`, the
// name's ASCII letters folded to small ones.
bool contains_folded(const char *name, const char *small_text);

// The kind the first `length` bytes announce by their signature (XBin,
// TundraDraw, iCE Draw), or NotArt when they carry none.
ArtKind art_kind_of_content(const unsigned char *bytes, int length);

// Art the viewer lays out and shows: every kind but NotArt and RipArt.
constexpr bool is_shown_kind(int kind)
{
    return kind == TextArt || kind == AnsiArt || (kind >= XBinArt && kind <= AvatarArt);
}
// Art listed as art: the shown kinds and RIPscrip, which only says it is not shown.
constexpr bool is_listed_kind(int kind)
{
    return is_shown_kind(kind) || kind == RipArt;
}
// The formats whose cells stand in the file as they stand on the screen:
// laid out at once, never played byte by byte.
constexpr bool is_image_kind(int kind)
{
    return kind >= XBinArt && kind <= IceDrawArt;
}

// The notice for a kind that is listed but not shown.
constexpr const char *rip_notice = "RIPscrip pictures are not supported";
