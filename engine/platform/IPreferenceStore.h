// IPreferenceStore.h
// The preference store: 32-bit integers, 32-bit floats and strings by key, saved on request.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>

namespace Engine
{

/** A stored value: one of the three kinds a key can hold. */
using PreferenceValue = std::variant<int32_t, float, std::string>;

/**
 * A persistent map from string keys to one value each: a 32-bit integer, a 32-bit float or a
 * string. Reads come from memory; writes are kept until `Save` brings them all to storage at once.
 * A key holds one value of one kind: setting another kind replaces it, and reading a kind that
 * the key does not hold gives the caller's default (logged once with the key, see `ReportUnreadable`).
 * \sa Preferences
 */
class IPreferenceStore
{
public:
    virtual ~IPreferenceStore() = default;

    virtual void SetInt(const std::string& key, int32_t value) = 0;
    /** \returns the integer under `key`, or `defaultValue` when the key holds no integer. */
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    /** \returns the float under `key`, or `defaultValue` when the key holds no float. */
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    /** \returns the string under `key`, or `defaultValue` when the key holds no string. */
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    /** \returns every key that holds a value, with that value (what a save writes, when none is pending). */
    virtual std::map<std::string, PreferenceValue> Values() const = 0;
    /** \returns whether `key` holds a value of any kind. */
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    /**
     * Tells the store that the value under `key` failed its reader (`problem` says how): logged once
     * per key, and the whole file is checked before it is next written, so that damage is set aside
     * and never overwritten unseen. The reader keeps its own fallback.
     */
    virtual void ReportUnreadable(const std::string& key, const std::string& problem) const = 0;
    /** \returns how many times a value was set or deleted since the store was opened. */
    virtual int64_t ChangeCount() const = 0;
    /**
     * Writes every change since the last save in one step: after a crash at any moment the store
     * holds either all of this save or none of it. A failed save is logged and kept for the next.
     */
    virtual void Save() = 0;
};

} // namespace Engine
