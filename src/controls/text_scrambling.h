// Reversible text transforms of the settings store: keyed scrambling and six-bit armour.
//
// Scrambling: each byte is XORed with the high byte of a 16-bit key that is then fed with the
// scrambled byte (key := (key + scrambled) * 79486 + 44862, modulo 65536), so both directions
// stay in step. The output has the input's length; every byte value, zero included, survives.
//
// Armour turns any bytes into printable text: the input length in decimal, ":", then each group
// of three bytes (the last one padded with blanks, or with two blanks and a zero byte for an
// empty input) as four characters between "0" and "o". "abc" is "3:HF9S", "" is "0:8200".
// Decoding accepts exactly what encoding makes: a text whose length is not a decimal number, a
// partial group, a character outside "0".."o", or a length that does not match the groups
// raises EConvertError instead of giving garbage.
//
// No Win32 calls here: the fuzz target compiles this file natively.
#pragma once

#include <cstdint>
#include <string>

std::string ScrambleString(const std::string& text, std::uint16_t key);
std::string UnscrambleString(const std::string& text, std::uint16_t key);

std::string ArmourEncode(const std::string& data);
std::string ArmourDecode(const std::string& text);
