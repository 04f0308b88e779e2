/*
 * Lets tests write a PreferenceValue and check what a store holds for a key without knowing its
 * kind in advance. Put turns the variant into the matching typed setter. Holds goes the other way:
 * it calls all four typed getters, keeps the kinds that really answer, and compares them with the
 * expected value. A mismatch comes back as an AssertionResult whose text lists everything that was
 * read.
 */
#pragma once

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/PreferenceValue.h"

namespace prefs_test {

// Writes and checks values through the store's public typed calls only.
class PrefsValueProbe {
public:
    static void Put(engine::PreferenceStore& store, const std::string& key, const engine::PreferenceValue& value) {
        // std::visit picks the overload for the alternative held, so an int goes to SetInt and a
        // bool to SetBool. The reference members are fine because the visitor lives only for that
        // one call.
        struct Setter {
            engine::PreferenceStore& store;
            const std::string& key;
            void operator()(std::int32_t v) const { store.SetInt(key, v); }
            void operator()(const std::string& v) const { store.SetString(key, v); }
            void operator()(float v) const { store.SetFloat(key, v); }
            void operator()(bool v) const { store.SetBool(key, v); }
        };
        std::visit(Setter{store, key}, value);
    }

    // Floats compare bit for bit, so 0.0f differs from -0.0f and a NaN equals itself.
    static bool Same(const engine::PreferenceValue& a, const engine::PreferenceValue& b) {
        // Different kinds are never the same, so int 3 does not match float 3.0f. The check also
        // guarantees that std::get<float>(b) below cannot throw.
        if (a.index() != b.index()) return false;
        if (const float* x = std::get_if<float>(&a))
            return std::bit_cast<std::uint32_t>(*x) == std::bit_cast<std::uint32_t>(std::get<float>(b));
        return a == b;
    }

    // `expected` nullopt: the key must be absent. Otherwise HasKey must hold and
    // exactly one typed get must return the value whatever default it is given.
    static ::testing::AssertionResult Holds(const engine::PreferenceStore& store, const std::string& key,
                                            const std::optional<engine::PreferenceValue>& expected) {
        std::vector<engine::PreferenceValue> reads = KindsThatIgnoreTheDefault(store, key);
        const bool present = store.HasKey(key);
        if (!expected && !present && reads.empty()) return ::testing::AssertionSuccess();
        // Exactly one kind may answer. Two would mean that a value is also readable as another
        // kind, for example an int 1 that GetBool reports as true.
        if (expected && present && reads.size() == 1 && Same(reads[0], *expected)) return ::testing::AssertionSuccess();
        std::ostringstream text;
        text << "key \"" << key << "\": HasKey " << present << ", reads as [";
        for (const auto& read : reads) text << " " << Describe(read);
        text << " ], expected " << (expected ? Describe(*expected) : "absent");
        return ::testing::AssertionFailure() << text.str();
    }

    static std::string Describe(const engine::PreferenceValue& value) {
        struct Describer {
            std::string operator()(std::int32_t v) const { return "int " + std::to_string(v); }
            std::string operator()(const std::string& v) const { return "string \"" + v + "\""; }
            // The stream shows six significant digits by default, so neighbouring floats can print
            // alike. The bits tell them apart: 2.7f prints as 2.7 with bits 0x402ccccd.
            std::string operator()(float v) const {
                std::ostringstream text;
                text << "float " << v << " (bits 0x" << std::hex << std::bit_cast<std::uint32_t>(v) << ")";
                return text.str();
            }
            std::string operator()(bool v) const { return v ? "bool true" : "bool false"; }
        };
        return std::visit(Describer{}, value);
    }

private:
    // Calls each getter with two different defaults. A missing key or another kind returns the
    // defaults, which differ; a stored value comes back the same both times. With int 1 stored,
    // GetInt gives 1 and 1 and is kept; with nothing stored it gives 0 and 1 and is skipped. A
    // stored value equal to one of the defaults is therefore still recognised.
    static std::vector<engine::PreferenceValue> KindsThatIgnoreTheDefault(const engine::PreferenceStore& store,
                                                                          const std::string& key) {
        std::vector<engine::PreferenceValue> reads;
        if (store.GetInt(key, 0) == store.GetInt(key, 1)) reads.emplace_back(store.GetInt(key, 0));
        if (store.GetString(key, "a") == store.GetString(key, "b")) reads.emplace_back(store.GetString(key, "a"));
        float zeroDefault = store.GetFloat(key, 0.0f);
        // Compared by bits because NaN is unequal to itself, and a stored NaN would otherwise look
        // absent.
        if (std::bit_cast<std::uint32_t>(zeroDefault) == std::bit_cast<std::uint32_t>(store.GetFloat(key, 1.0f)))
            reads.emplace_back(zeroDefault);
        if (store.GetBool(key, false) == store.GetBool(key, true)) reads.emplace_back(store.GetBool(key, false));
        return reads;
    }
};

}  // namespace prefs_test
