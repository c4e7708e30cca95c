#pragma once
// A component's fields, listed once in `ListFields` and read four ways: shown in the tree
// dump and to scripts, copied by Instantiate, loaded from a data file, set by name.
//
//   void Car::ListFields(FieldTable& t) {
//       Behaviour::ListFields(t);
//       t("speed", speed);                  // shown, copied, loaded
//       t.Copied(wheels);                   // copied only (handles, callbacks, nested settings)
//       t.Show("moving", speed > 0);        // shown only (derived or runtime values; a callable
//                                           // is run only when shown)
//   }
//
// Copying pairs the entries of two runs by their order, so copied entries must not depend on
// state; shown entries may. Everything not listed starts fresh on a copy, as on a new component.
#include <nlohmann/json.hpp>

#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/core/JsonMath.h"
#include "platform/core/Object.h"

class Component;

// A handle shows as the name of what it points at.
template <class T>
void to_json(nlohmann::json& j, const Ref<T>& ref) {
    if (T* p = ref.Get()) j = static_cast<const Object*>(p)->name;
    else j = nullptr;
}

namespace field_detail {
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {};

// Reads `in` into `out` when it has the right shape; false leaves `out` as it was.
template <class T>
bool Read(const nlohmann::json& in, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!in.is_boolean()) return false;
        out = in.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        using N = typename std::conditional_t<std::is_enum_v<T>, std::underlying_type<T>, std::type_identity<T>>::type;
        if (in.is_number_unsigned()) {
            auto v = in.get<unsigned long long>();
            if (v > static_cast<unsigned long long>(std::numeric_limits<N>::max())) return false;
            out = static_cast<T>(v);
            return true;
        }
        if (!in.is_number_integer()) return false;
        auto v = in.get<long long>();
        if constexpr (std::is_unsigned_v<N>) {
            if (v < 0) return false;
        } else {
            if (v < std::numeric_limits<N>::min() || v > std::numeric_limits<N>::max()) return false;
        }
        out = static_cast<T>(v);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!in.is_number()) return false;
        out = in.get<T>();
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!in.is_string()) return false;
        out = in.get<std::string>();
        return true;
    } else if constexpr (std::is_same_v<T, Vector3>) {
        return ReadVector3(in, out);
    } else if constexpr (std::is_same_v<T, Vector2> || std::is_same_v<T, Quaternion> || std::is_same_v<T, Color>) {
        constexpr size_t n = std::is_same_v<T, Vector2> ? 2 : 4;
        if (!in.is_array() || in.size() != n) return false;
        float v[4] = {};
        for (size_t i = 0; i < n; ++i) {
            if (!in[i].is_number()) return false;
            v[i] = in[i].get<float>();
        }
        if constexpr (std::is_same_v<T, Vector2>) out = Vector2(v[0], v[1]);
        else out = T(v[0], v[1], v[2], v[3]);
        return true;
    } else if constexpr (IsRef<T>::value) {
        return false;  // a handle names an object of a live tree, not a value a file holds
    } else {
        try {
            out = in.get<T>();
            return true;
        } catch (const nlohmann::json::exception&) {
            return false;
        }
    }
}

// One copied value seen on the source, with its type for a sanity check on the copy.
struct Copy {
    const void* value;
    const void* type;
};
template <class T>
const void* TypeKey() {
    static const char key = 0;
    return &key;
}
}  // namespace field_detail

class FieldTable {
public:
    enum class Mode { Show, Gather, Apply, Load };

    // A field that is shown, copied and loaded.
    template <class T>
    FieldTable& operator()(const char* name, T& field) {
        switch (mode_) {
        case Mode::Show: (*out_)[name] = field; break;
        case Mode::Gather: Gather(&field); break;
        case Mode::Apply: Apply(field); break;
        case Mode::Load: Load(name, field); break;
        }
        return *this;
    }

    // A value behind a setter (the setter keeps the component consistent). Shown, copied, loaded.
    template <class V, class Set>
    FieldTable& Property(const char* name, const V& value, Set&& set) {
        static_assert(!field_detail::IsRef<V>::value, "list handles as fields, so copies re-point them");
        switch (mode_) {
        case Mode::Show: (*out_)[name] = value; break;
        case Mode::Gather: {
            auto kept = std::make_shared<V>(value);
            Gather(kept.get());
            kept_.push_back(std::move(kept));
            break;
        }
        case Mode::Apply: {
            V v = value;
            Apply(v);
            set(v);
            break;
        }
        case Mode::Load: {
            V v = value;
            if (Load(name, v)) set(v);
            break;
        }
        }
        return *this;
    }

    // Copied with the component, neither shown nor loaded.
    template <class T>
    FieldTable& Copied(T& field) {
        if (mode_ == Mode::Gather) Gather(&field);
        else if (mode_ == Mode::Apply) Apply(field);
        return *this;
    }

    // Copied, then `then` runs on the copy (to rebuild what follows from the value).
    template <class T, class Then>
    FieldTable& Copied(T& field, Then&& then) {
        Copied(field);
        if (mode_ == Mode::Apply) then();
        return *this;
    }

    // Shown only. `value` may be a callable, run only when the table is shown.
    template <class V>
    FieldTable& Show(const char* name, const V& value) {
        if (mode_ == Mode::Load) ShownOnly(name);
        if (mode_ != Mode::Show) return *this;
        if constexpr (std::is_invocable_v<const V&>) (*out_)[name] = value();
        else (*out_)[name] = value;
        return *this;
    }

    // Several shown values written at once, when they share work or nest.
    template <class Write>
    FieldTable& Show(Write&& write) {
        if (mode_ == Mode::Show) write(*out_);
        return *this;
    }

    // Entries listed by `list` are copied and loaded but not shown (a base's, when the dump
    // of this type has always left them out).
    template <class List>
    FieldTable& Unshown(List&& list) {
        if (mode_ != Mode::Show) {
            list();
            return *this;
        }
        mode_ = Mode::Gather;  // walks the entries without showing them
        list();
        mode_ = Mode::Show;
        copies_.clear();
        kept_.clear();
        return *this;
    }

private:
    friend class Component;
    friend void CopyFields(const Component& from, Component& to);
    friend bool LoadFields(Component& c, const nlohmann::json& values, const std::string& source);

    explicit FieldTable(Mode mode) : mode_(mode) {}

    template <class T>
    void Gather(const T* field) {
        copies_.push_back({field, field_detail::TypeKey<T>()});
    }
    template <class T>
    void Apply(T& field) {
        if (next_ >= from_->size() || (*from_)[next_].type != field_detail::TypeKey<T>()) {
            mismatch_ = true;
            return;
        }
        field = *static_cast<const T*>((*from_)[next_++].value);
    }
    template <class T>
    bool Load(const char* name, T& field) {
        if (!in_->contains(name)) return false;
        used_.insert(name);
        T v = field;
        if (field_detail::Read((*in_)[name], v)) {
            field = std::move(v);
            return true;
        }
        WrongType(name, (*in_)[name]);
        return false;
    }
    void WrongType(const char* name, const nlohmann::json& value);
    void ShownOnly(const char* name);

    Mode mode_;
    nlohmann::json* out_ = nullptr;
    std::vector<field_detail::Copy> copies_;
    std::vector<std::shared_ptr<void>> kept_;
    const std::vector<field_detail::Copy>* from_ = nullptr;
    size_t next_ = 0;
    bool mismatch_ = false;
    const nlohmann::json* in_ = nullptr;
    std::unordered_set<std::string> used_;
    bool refused_ = false;
    std::string where_;
};

// Copies the listed fields of `from` onto `to`, a component of the same type.
void CopyFields(const Component& from, Component& to);
// Applies a JSON object of field name -> value. An unknown name or a value of the wrong
// shape is logged (naming `source`) and skipped, the field keeping its value. False if any was.
bool LoadFields(Component& c, const nlohmann::json& values, const std::string& source);
