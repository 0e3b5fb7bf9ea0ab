/*
 * Holds the on-screen keyboard as one constant table and derives from it, at compile time, the
 * reverse lookup from a byte to its key. A caller goes from number to key through ThaiKeyTable,
 * and from byte to number through KeyNumberForByte; the two chain, so byte 0xA1 gives 1 and
 * KeyByNumber(1) gives back the row with 0xA1. Since the lookup is built from the rows, a changed
 * byte needs editing in one place only. Nothing here changes at run time.
 */
#include "input/ThaiKeyTable.h"

namespace sarovin {
namespace {

// Rows must stay in number order without gaps, because KeyByNumber takes row K - 1 and doesn't
// check the number: K = 44 reads row 43, the space key. Byte order doesn't matter, and key 79
// (0xB8) stands last although its place on screen is in the second row. Left and top count from
// the window's client area for frame keys too: key 1 at 246, 78 lies at 14, 22 inside the frame.
// Tab orders are unique only within a parent: key 3 in the window and key 64 in the frame both
// have 5.
constexpr std::array<ThaiKey, ThaiKeyCount> kKeys = {{
    { 1, '\xA1', KeyKind::Push,     246,  78, 28, 28, KeyParent::Frame,   0},  // ก
    { 2, '\xA2', KeyKind::Push,     278,  78, 28, 28, KeyParent::Window,  4},  // ข
    { 3, '\xA4', KeyKind::Push,     310,  78, 28, 28, KeyParent::Window,  5},  // ค
    { 4, '\xA6', KeyKind::Push,     342,  78, 28, 28, KeyParent::Window,  7},  // ฆ
    { 5, '\xA7', KeyKind::Push,     374,  78, 28, 28, KeyParent::Window,  6},  // ง
    { 6, '\xA8', KeyKind::Push,     406,  78, 28, 28, KeyParent::Window, 11},  // จ
    { 7, '\xA9', KeyKind::Push,     438,  78, 28, 28, KeyParent::Window, 10},  // ฉ
    { 8, '\xAA', KeyKind::Push,     470,  78, 28, 28, KeyParent::Window,  9},  // ช
    { 9, '\xAB', KeyKind::Push,     502,  78, 28, 28, KeyParent::Window,  8},  // ซ
    {10, '\xAC', KeyKind::Push,     534,  78, 28, 28, KeyParent::Window, 13},  // ฌ
    {11, '\xAD', KeyKind::Push,     566,  78, 28, 28, KeyParent::Window, 12},  // ญ
    {12, '\xAE', KeyKind::Push,     246, 110, 28, 28, KeyParent::Window, 24},  // ฎ
    {13, '\xAF', KeyKind::Push,     278, 110, 28, 28, KeyParent::Window, 23},  // ฏ
    {14, '\xB0', KeyKind::Push,     310, 110, 28, 28, KeyParent::Window, 22},  // ฐ
    {15, '\xB1', KeyKind::Push,     342, 110, 28, 28, KeyParent::Window, 21},  // ฑ
    {16, '\xB2', KeyKind::Push,     374, 110, 28, 28, KeyParent::Window, 20},  // ฒ
    {17, '\xB3', KeyKind::Push,     406, 110, 28, 28, KeyParent::Window, 19},  // ณ
    {18, '\xB4', KeyKind::Push,     438, 110, 28, 28, KeyParent::Window, 18},  // ด
    {19, '\xB5', KeyKind::Push,     470, 110, 28, 28, KeyParent::Window, 17},  // ต
    {20, '\xB6', KeyKind::Push,     502, 110, 28, 28, KeyParent::Window, 16},  // ถ
    {21, '\xB7', KeyKind::Push,     534, 110, 28, 28, KeyParent::Window, 15},  // ท
    {22, '\xB9', KeyKind::Push,     246, 142, 28, 28, KeyParent::Window, 14},  // น
    {23, '\xBA', KeyKind::Push,     278, 142, 29, 28, KeyParent::Window, 35},  // บ
    {24, '\xBB', KeyKind::Push,     310, 142, 29, 28, KeyParent::Window, 34},  // ป
    {25, '\xBC', KeyKind::Push,     342, 142, 29, 28, KeyParent::Window, 33},  // ผ
    {26, '\xBD', KeyKind::Push,     374, 142, 29, 28, KeyParent::Window, 32},  // ฝ
    {27, '\xBE', KeyKind::Push,     406, 142, 29, 28, KeyParent::Window, 31},  // พ
    {28, '\xBF', KeyKind::Push,     438, 142, 29, 28, KeyParent::Window, 30},  // ฟ
    {29, '\xC0', KeyKind::Push,     470, 142, 29, 28, KeyParent::Window, 29},  // ภ
    {30, '\xC1', KeyKind::Push,     502, 142, 29, 28, KeyParent::Window, 28},  // ม
    {31, '\xC2', KeyKind::Push,     534, 142, 29, 28, KeyParent::Window, 27},  // ย
    {32, '\xC3', KeyKind::Push,     566, 142, 29, 28, KeyParent::Window, 26},  // ร
    {33, '\xC5', KeyKind::Push,     246, 174, 28, 28, KeyParent::Window, 25},  // ล
    {34, '\xC7', KeyKind::Push,     278, 174, 28, 28, KeyParent::Window, 45},  // ว
    {35, '\xC8', KeyKind::Push,     310, 174, 28, 28, KeyParent::Window, 44},  // ศ
    {36, '\xC9', KeyKind::Push,     342, 174, 28, 28, KeyParent::Window, 43},  // ษ
    {37, '\xCA', KeyKind::Push,     374, 174, 28, 28, KeyParent::Window, 42},  // ส
    {38, '\xCB', KeyKind::Push,     406, 174, 28, 28, KeyParent::Window, 41},  // ห
    {39, '\xCC', KeyKind::Push,     438, 174, 28, 28, KeyParent::Window, 40},  // ฬ
    {40, '\xCD', KeyKind::Push,     470, 174, 28, 28, KeyParent::Window, 39},  // อ
    {41, '\xCE', KeyKind::Push,     502, 174, 28, 28, KeyParent::Window, 38},  // ฮ
    {42, '\xC4', KeyKind::Push,     534, 174, 28, 28, KeyParent::Window, 37},  // ฤ
    {43, '\xC6', KeyKind::Push,     566, 174, 28, 28, KeyParent::Window, 36},  // ฦ
    {44, '\x20', KeyKind::Push,     662,  78, 28, 28, KeyParent::Window, 57},  // space
    {45, '\xE0', KeyKind::Push,     246, 206, 28, 28, KeyParent::Window, 55},  // เ
    {46, '\xE1', KeyKind::Push,     278, 206, 28, 28, KeyParent::Window, 54},  // แ
    {47, '\xE2', KeyKind::Push,     310, 206, 28, 28, KeyParent::Window, 53},  // โ
    {48, '\xE3', KeyKind::Push,     342, 206, 28, 28, KeyParent::Window, 52},  // ใ
    {49, '\xE4', KeyKind::Push,     374, 206, 28, 28, KeyParent::Window, 51},  // ไ
    {50, '\xD0', KeyKind::Push,     406, 206, 28, 28, KeyParent::Window, 50},  // ะ
    {51, '\xD2', KeyKind::Push,     438, 206, 28, 28, KeyParent::Window, 49},  // า
    {52, '\xD3', KeyKind::Picture,  470, 206, 28, 28, KeyParent::Frame,  12},  // ◌ำ
    {53, '\xE5', KeyKind::Push,     502, 206, 28, 28, KeyParent::Window, 48},  // ๅ
    {54, '\xCF', KeyKind::Push,     534, 206, 28, 28, KeyParent::Window, 47},  // ฯ
    {55, '\xE6', KeyKind::Push,     566, 206, 28, 28, KeyParent::Window, 46},  // ๆ
    {56, '\xD1', KeyKind::Picture,  246, 238, 28, 28, KeyParent::Frame,   1},  // ◌ั
    {57, '\xD4', KeyKind::Picture,  278, 238, 28, 28, KeyParent::Frame,   2},  // ◌ิ
    {58, '\xD5', KeyKind::Picture,  310, 238, 28, 28, KeyParent::Frame,  10},  // ◌ี
    {59, '\xD6', KeyKind::Picture,  342, 238, 28, 28, KeyParent::Frame,  11},  // ◌ึ
    {60, '\xD7', KeyKind::Picture,  374, 238, 28, 28, KeyParent::Frame,   9},  // ◌ื
    {61, '\xE7', KeyKind::Picture,  406, 238, 28, 28, KeyParent::Frame,  14},  // ◌็
    {62, '\xEA', KeyKind::Picture,  438, 238, 28, 28, KeyParent::Frame,  13},  // ◌๊
    {63, '\xEB', KeyKind::Picture,  470, 238, 28, 28, KeyParent::Frame,   8},  // ◌๋
    {64, '\xE8', KeyKind::Picture,  502, 238, 28, 28, KeyParent::Frame,   5},  // ◌่
    {65, '\xE9', KeyKind::Picture,  534, 238, 28, 28, KeyParent::Frame,   7},  // ◌้
    {66, '\xEC', KeyKind::Picture,  566, 238, 28, 28, KeyParent::Frame,   4},  // ◌์
    {67, '\xD8', KeyKind::Picture,  598, 238, 28, 28, KeyParent::Frame,   6},  // ◌ุ
    {68, '\xD9', KeyKind::Picture,  630, 238, 28, 28, KeyParent::Frame,   3},  // ◌ู
    {69, '\xF1', KeyKind::Push,     598,  78, 28, 28, KeyParent::Window, 59},  // ๑
    {70, '\xF2', KeyKind::Push,     598, 110, 28, 28, KeyParent::Window, 61},  // ๒
    {71, '\xF3', KeyKind::Push,     598, 142, 28, 28, KeyParent::Window, 63},  // ๓
    {72, '\xF4', KeyKind::Push,     598, 174, 28, 28, KeyParent::Window, 65},  // ๔
    {73, '\xF5', KeyKind::Push,     598, 206, 28, 28, KeyParent::Window, 67},  // ๕
    {74, '\xF6', KeyKind::Push,     630,  78, 28, 28, KeyParent::Window, 58},  // ๖
    {75, '\xF7', KeyKind::Push,     630, 110, 28, 28, KeyParent::Window, 60},  // ๗
    {76, '\xF8', KeyKind::Push,     630, 142, 28, 28, KeyParent::Window, 62},  // ๘
    {77, '\xF9', KeyKind::Push,     630, 174, 28, 28, KeyParent::Window, 64},  // ๙
    {78, '\xF0', KeyKind::Push,     630, 206, 28, 28, KeyParent::Window, 66},  // ๐
    {79, '\xB8', KeyKind::Push,     566, 110, 28, 28, KeyParent::Window, 69},  // ธ
}};

// Inverts the table: the index is a byte, the value a key number. The braces zero the array first,
// so a byte that no row names keeps 0, which can't be mistaken for a key because numbers start at
// 1.
constexpr std::array<unsigned char, 256> MakeKeyForByte() {
  std::array<unsigned char, 256> key_for_byte{};
  // The cast on the index matters where char is signed: '\xA1' would be -95 there and index
  // outside the array. The cast on the value loses nothing while numbers stay at 255 or below.
  // Each byte may appear in one row only; with a duplicate the later row would win, and the
  // earlier key could no longer be found by its byte.
  for (const ThaiKey& key : kKeys) key_for_byte[static_cast<unsigned char>(key.byte)] = static_cast<unsigned char>(key.number);
  return key_for_byte;
}

// Being constexpr, it is ready before any run-time initialiser in the program, so static objects
// elsewhere may use the lookup while they are being constructed.
constexpr std::array<unsigned char, 256> kKeyForByte = MakeKeyForByte();

}  // namespace

// The reference is to static data, so it and references to single rows stay valid for the whole
// run.
const std::array<ThaiKey, ThaiKeyCount>& ThaiKeyTable() { return kKeys; }

// An unsigned char can't exceed 255, so every argument is a valid index. The lookup goes by the
// byte appended and not by the caption: 0x20 gives 44, while '_', which the space key shows, gives
// 0. The Thai consonant bytes 0xA3 and 0xA5 also give 0, as no row has them. Test for 0 before
// passing the result to KeyByNumber, which would turn it into an index far outside the table.
int KeyNumberForByte(unsigned char byte) { return kKeyForByte[byte]; }

}  // namespace sarovin
