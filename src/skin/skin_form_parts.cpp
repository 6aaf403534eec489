/*
 * Two file-level pointers hold the parts in force; they start at do-nothing objects, and a null
 * setter argument puts those back. Nothing is owned here, so installed parts must outlive their
 * use.
 */
#include "skin/skin_form_parts.h"

namespace {

// The unfilled parts: every call does nothing (see the header).
TSkinFrameParts unfilledFrameParts;
TSkinControlParts unfilledControlParts;
TSkinFrameParts* frameParts = &unfilledFrameParts;
TSkinControlParts* controlParts = &unfilledControlParts;

}  // namespace

TSkinFrameParts& SkinFrameParts() { return *frameParts; }
void SetSkinFrameParts(TSkinFrameParts* parts) { frameParts = parts ? parts : &unfilledFrameParts; }
TSkinControlParts& SkinControlParts() { return *controlParts; }
void SetSkinControlParts(TSkinControlParts* parts) { controlParts = parts ? parts : &unfilledControlParts; }
