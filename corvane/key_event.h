#pragma once

#include <cstdint>

namespace corvane {

// Keys are identified by Windows virtual-key codes, whatever the platform.
namespace vk {
constexpr int32_t Backspace = 0x08;
constexpr int32_t Tab = 0x09;
constexpr int32_t Enter = 0x0D;
constexpr int32_t Shift = 0x10;
constexpr int32_t Control = 0x11;
constexpr int32_t Alt = 0x12;
constexpr int32_t Pause = 0x13;
constexpr int32_t CapsLock = 0x14;
constexpr int32_t Escape = 0x1B;
constexpr int32_t Space = 0x20;
constexpr int32_t PageUp = 0x21;
constexpr int32_t PageDown = 0x22;
constexpr int32_t End = 0x23;
constexpr int32_t Home = 0x24;
constexpr int32_t Left = 0x25;
constexpr int32_t Up = 0x26;
constexpr int32_t Right = 0x27;
constexpr int32_t Down = 0x28;
constexpr int32_t Insert = 0x2D;
constexpr int32_t Delete = 0x2E;
constexpr int32_t Digit0 = 0x30;   // '0' to '9' are 0x30 to 0x39
constexpr int32_t LetterA = 0x41;  // 'A' to 'Z' are 0x41 to 0x5A
// The key of a capital letter, 'A' to 'Z'.
constexpr int32_t letter(char capital) { return LetterA + (capital - 'A'); }
constexpr int32_t Numpad0 = 0x60;
constexpr int32_t Multiply = 0x6A;
constexpr int32_t Add = 0x6B;
constexpr int32_t Subtract = 0x6D;
constexpr int32_t Decimal = 0x6E;
constexpr int32_t Divide = 0x6F;
constexpr int32_t F1 = 0x70;  // F1 to F12 are 0x70 to 0x7B
constexpr int32_t F2 = 0x71;
constexpr int32_t F4 = 0x73;
constexpr int32_t F5 = 0x74;
constexpr int32_t F8 = 0x77;
constexpr int32_t F12 = 0x7B;
constexpr int32_t NumLock = 0x90;
constexpr int32_t ScrollLock = 0x91;
constexpr int32_t Semicolon = 0xBA;
constexpr int32_t Plus = 0xBB;
constexpr int32_t Comma = 0xBC;
constexpr int32_t Minus = 0xBD;
constexpr int32_t Period = 0xBE;
constexpr int32_t Slash = 0xBF;
constexpr int32_t Tilde = 0xC0;  // the key left of "1"
constexpr int32_t LeftBracket = 0xDB;
constexpr int32_t Backslash = 0xDC;
constexpr int32_t RightBracket = 0xDD;
constexpr int32_t Quote = 0xDE;
}  // namespace vk

struct KeyEvent {
    int32_t key = 0;
    int32_t repeatCount = 1;
    bool firstPress = true;  // false for auto-repeat
    bool shift = false;      // a Shift key was held
};

}  // namespace corvane
