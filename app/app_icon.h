// The application icon's PNG, built into the program from packaging/icons so that the
// window shows it wherever the program runs from.
#pragma once

#include <cstdint>
#include <span>

std::span<const uint8_t> appIconPng();
