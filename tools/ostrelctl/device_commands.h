#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "ostrelctl/json_writer.h"

namespace ostrelctl {

// `ostrelctl frames [--sensor 0xNNNN] [--library FILE.mlf] HELD.psf PROFILE.psf`: the frames a
// switch from HELD to PROFILE sends to a virtual mouse, one line of 66 hex digits each. Exit 3
// with the violations on standard error when the mouse's decoder found any. Writes no file.
int Frames(const std::vector<std::string>& args);

// A status answer's fields as `status` and `status decode` print them.
Json StatusAnswerJson(std::span<const uint8_t> bytes);

// `ostrelctl status decode HEXBYTES`: a 33-byte status answer as the program reads it, as JSON.
int StatusDecode(const std::string& hex);

}  // namespace ostrelctl
