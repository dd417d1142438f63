// The texts of the "New Character(s)" dialog, in one place for every front end that shows it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace pelkin {

inline constexpr const char* NewCharCaption = "New Character(s)";
// Typed before a text at the new-character prompt or in a class's text cell, it marks the glyph italic: ":iw" is
// an italic "w".
inline constexpr std::string_view ItalicPrefix = ":i";
inline constexpr const char* WhatIsThisCharacterText = "What is this character ?";
inline constexpr const char* OkCaption = "OK";
inline constexpr const char* SkipThisLineCaption = "Skip This &Line";
inline constexpr const char* SkipThisSubPictureCaption = "Skip This S&ubPicture";
inline constexpr const char* PauseCaption = "&Pause";
inline constexpr const char* ChangeTextColorCaption = "&Change Text Color";
// Marks the glyph as italic; every question starts unmarked.
inline constexpr const char* ItalicCaption = "&Italic";

// The edit field takes at most as many characters as a matrix entry's text holds.
inline constexpr int NewCharTextMaxLength = 20;

// "Symbol index : " and the index that the new entry will get.
inline std::string SymbolIndexText(int index)
{
    return "Symbol index : " + std::to_string(index);
}

// "Nb Char : " and the length of the text typed so far.
inline std::string NbCharText(std::size_t length)
{
    return "Nb Char : " + std::to_string(length);
}

} // namespace pelkin
