/*
 * Runs a component's ListFields in the mode a job needs: showing it as JSON, copying it onto
 * another component, or loading values from a data object. A copy takes two runs, one gathering
 * from the source and one applying to the target, matched by position and type. Loading logs what
 * it cannot use and carries on with the rest.
 */
#include "platform/core/FieldTable.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace {
std::string Where(const Component& c) {
    std::string where = c.TypeName();
    if (GameObject* go = c.gameObject()) where = "'" + go->name + "' " + where;
    return where;
}
}  // namespace

void Component::ListFields(FieldTable& t) {
    t.Property("enabled", enabled_, [this](bool on) { SetEnabled(on); });
}

void Component::DescribeFields(Fields& out) const {
    FieldTable t(FieldTable::Mode::Show);
    t.out_ = &out;
    // Showing only reads; listing takes the fields by reference for the other uses.
    const_cast<Component*>(this)->ListFields(t);
}

void CopyFields(const Component& from, Component& to) {
    FieldTable gather(FieldTable::Mode::Gather);
    {
        // Values kept while gathering are not fields of the copy: no handle in them is re-pointed.
        auto*& recorder = ref_detail::ActiveCopyRecorder();
        // The kept values die with `gather` when this function returns, so a slot recorded in one
        // of them would dangle by the time the tree copy re-points its handles.
        auto* active = std::exchange(recorder, nullptr);
        const_cast<Component&>(from).ListFields(gather);
        recorder = active;
    }
    FieldTable apply(FieldTable::Mode::Apply);
    apply.from_ = &gather.copies_;
    to.ListFields(apply);
    // Apply itself notices a wrong type or a source that ran out; the count catches a source that
    // listed more. With 5 gathered and 3 applied, next_ stops at 3.
    if (apply.mismatch_ || apply.next_ != gather.copies_.size())
        Debug::LogError(std::string(from.TypeName()) + " lists different fields on a copy; some were not copied");
    to.name = from.name;
}

bool LoadFields(Component& c, const nlohmann::json& values, const std::string& source) {
    if (!values.is_object()) {
        Debug::LogWarning(source + ": fields of " + Where(c) + " should be an object, not " + values.dump() +
                          "; nothing loaded");
        return false;
    }
    FieldTable t(FieldTable::Mode::Load);
    t.in_ = &values;
    t.where_ = source + ": " + Where(c);
    c.ListFields(t);
    bool clean = !t.refused_;
    for (auto& [key, value] : values.items()) {
        // Refused names are in used_ too, so a bad value is not reported a second time as an
        // unknown field.
        if (t.used_.count(key)) continue;
        Debug::LogWarning(t.where_ + " has no field '" + key + "'; ignored");
        clean = false;
    }
    return clean;
}

void FieldTable::ShownOnly(const char* name) {
    if (!in_->contains(name)) return;
    used_.insert(name);
    refused_ = true;
    Debug::LogWarning(where_ + "." + name + " is only shown (it follows from other state); not set");
}

void FieldTable::WrongType(const char* name, const nlohmann::json& value) {
    refused_ = true;
    Debug::LogWarning(where_ + "." + name + " cannot take " + value.dump() + "; it keeps its value");
}
