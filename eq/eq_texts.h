#pragma once

#include "params/text_mark.h"

namespace vantrel {

// The EQ band areas, the common band editor and value entry: captions and messages as the
// system gives them. The window shows them through Translated(eqtext::Context, ...).
namespace eqtext {
constexpr const char* Context = "eq";

// The common band editor's caption; %1 is the band counted from 1.
constexpr const char* CommonEditorCaption = VANTREL_TEXT("eq", "调节当前EQ段：%1");
// Value entry into an edit box that carries no value kind.
constexpr const char* EntryError = VANTREL_TEXT("eq", "error");

// Row captions of a band area and of the common editor.
constexpr const char* BandRow = VANTREL_TEXT("eq", "Band");
constexpr const char* TypeRow = VANTREL_TEXT("eq", "Type");
constexpr const char* FrequencyRow = VANTREL_TEXT("eq", "Fre(Hz)");
constexpr const char* GainRow = VANTREL_TEXT("eq", "Gain(dB)");
constexpr const char* QRow = VANTREL_TEXT("eq", "Q");
constexpr const char* GainBarRow = VANTREL_TEXT("eq", "Gain");
// A band area's title; %1 is the tab ("MIC").
constexpr const char* AreaTitle = VANTREL_TEXT("eq", "%1 EQ");
}  // namespace eqtext

}  // namespace vantrel
