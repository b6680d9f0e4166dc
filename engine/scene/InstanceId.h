#pragma once
// A number naming one live scene object or texture for the run, for names of helper objects made
// per owner (a reflection camera per rendering camera). Numbers are never reused: an object made at
// a destroyed one's address gets a new one.
#include "engine/scene/Object.h"

namespace eng {

// The object's number, made on first request; ascending from 1 in the order first asked.
int InstanceID(const Object& object);

}  // namespace eng
