#pragma once
// Test helper: the bytes of a binary animation file made from a description, with helpers to
// break them (truncate, overwrite a field), as a maker of animations or an attacker would.
// It is the asset generator's own writer, so fixtures and generated art share one layout.

#include "tools/assetgen/MovraWriter.h"

namespace testsupport {

using MovraFileBuilder = movra::Writer;

}  // namespace testsupport
