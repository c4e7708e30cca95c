/*
 * Gives each object an id and a shared life record, which outlives the object while handles hold
 * it and then reads null.
 */
#include "platform/core/Object.h"

namespace {
int g_nextInstanceId = 1;
}

namespace ref_detail {
CopyRecorder*& ActiveCopyRecorder() {
    static CopyRecorder* recorder = nullptr;
    return recorder;
}
}  // namespace ref_detail

Object::Object() : life_(std::make_shared<ObjectLife>()), id_(g_nextInstanceId++) { life_->object = this; }

Object::Object(const Object& other) : Object() { name = other.name; }

Object::~Object() { life_->object = nullptr; }
