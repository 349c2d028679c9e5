#pragma once

#include <cstdint>

#include "params/param_address.h"

namespace vantrel {

// Block 9 names the unit's system words and commands.
namespace sysaddr {
constexpr ParamAddress ModeName = 0x0900;  // A0: request one stored mode's name
constexpr ParamAddress ModeSave = 0x0901;  // A7: save the setting as a mode, with a name
constexpr ParamAddress ModeCall = 0x0902;  // A7: call up a stored mode
constexpr ParamAddress SystemPassword = 0x0904;
constexpr ParamAddress KeyLockPassword = 0x0905;
constexpr ParamAddress UserLevel = 0x090C;     // 0 User, 1 Administrators
constexpr ParamAddress AutoKeyLock = 0x090D;   // 0 off, 1 on
constexpr ParamAddress BlockUpload = 0x090F;   // A7: a whole block
constexpr ParamAddress BlockRequest = 0x0910;  // A0: a whole block
constexpr ParamAddress LinkControl = 0x0930;
constexpr ParamAddress Identification = 0x0940;
}  // namespace sysaddr

// Word values sent to LinkControl; the unit answers each with a short frame.
namespace linkcmd {
constexpr std::uint8_t Hello = 0x11;
constexpr std::uint8_t KeepAlive = 0x66;
constexpr std::uint8_t Goodbye = 0xAA;
}  // namespace linkcmd

// Steps of a block transfer: 0..8 blocks, 9 mode names, 10..23 words 0901..090E,
// 24..26 words 0920..0922, 27 the identification.
namespace transfer {
constexpr int LastBlockStep = 8;
constexpr int NameStep = 9;
constexpr int FirstSystemWordStep = 10;
constexpr int LastSystemWordStep = 23;
constexpr int LastStep = 27;
enum Direction : int { Request = 0, Upload = 1 };  // a request is a download
}  // namespace transfer

}  // namespace vantrel
