/*
 * Writes the input to a temporary file and loads it as a deployment profile, accepting
 * std::runtime_error as a refusal.
 */
#include <stdexcept>

#include "fuzz/FuzzInput.h"
#include "sdk/config/DeploymentProfile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        sdk::DeploymentProfile::Load(fuzz::AsFile(fuzz::Text(data, size), "profile.json"));
    } catch (const std::runtime_error&) {
    }
    return 0;
}
