// Results: the display settings of a symbolic result with their process-wide
// defaults, the result record with its request id and status, the result
// weight levels, and the interface through which items get output names.
#pragma once

#include <cstdint>
#include <string>

#include "document/vxValue.h"
#include "symbolic/core/SCName.h"

class vxResultSettings {
public:
    SCName name;
    bool diagram = true;
    bool output = false;
    bool output_if_too_big = true;
    bool showName = true;
    bool intermediate = true;
    bool system = true;
    bool assumptions = false;
    bool substitute = true;
    bool spareFlag = true;
    bool tooBig = false;
    bool keepRequestedName = false;

    // Empty name, tooBig false, the other flags from the process-wide
    // defaults (loaded from the configuration store on first use).
    static vxResultSettings ConstructDefault();
    static vxResultSettings ConstructCopy(const vxResultSettings& other) { return other; }
    void Assign(const vxResultSettings& other) { *this = other; }

    bool ShowsInDiagram() const { return !tooBig && diagram; }
    bool IsNotTooBig() const { return !tooBig; }
    bool ShowsInOutput() const { return tooBig ? output_if_too_big : output; }
    void SetShowInOutput(bool flag);
    bool ShowsName() const { return !ShowsInDiagram() || ShowsInOutput() || showName; }
    bool ShowsOnlyInDiagram() const { return ShowsInDiagram() && !ShowsInOutput(); }
    bool Equals(const vxResultSettings& other) const;
    bool EvaluationDiffers(const vxResultSettings& other) const
    {
        return substitute != other.substitute || assumptions != other.assumptions;
    }

    static vxResultSettings GetDefaults();
    static void SetDefaults(const vxResultSettings& settings);
    static void SaveDefaults();
    // Forgets that the defaults were loaded and restores the built-in ones,
    // so that the next use reads the store again (tests of the store).
    static void ResetDefaultsForTesting();
};

enum vxResultStatus : std::int32_t {
    vxResultNone = 0,
    vxResultPending = 1,
    vxResultPartial = 2,
    vxResultComplete = 3,
};

class vxResult {
public:
    vxResultSettings settings = vxResultSettings::ConstructDefault();
    SCName name;
    std::int32_t requestId = -1;
    vxValue first;
    vxValue latest;
    std::int32_t status = vxResultNone;
    std::u16string text;

    static vxResult ConstructDefault() { return vxResult(); }
    static vxResult ConstructStatus(std::int32_t status);
    static vxResult ConstructValue(const vxValue& value, std::int32_t status);
    static vxResult ConstructCopy(const vxResult& other) { return other; }
    void Assign(const vxResult& other) { *this = other; }

    vxValue GetValue() const { return first; }
    vxValue GetLatestValue() const { return latest; }
    const SCName& GetName() const { return name; }
    const vxResultSettings& GetSettings() const { return settings; }
    void SetSettings(const vxResultSettings& s) { settings = s; }
    // The next id of the process-wide request counter (never reused).
    void AssignRequestId();
};

// The largest weight shown in the diagram at a level (clamped to 0..6).
std::int32_t ResultWeightLimitForLevel(int level);
// Levels outside 0..6 are brought to the nearest end.
int ClampResultWeightLevel(int level);

// The process-wide current level (6 before any document exists).
int GetResultWeightLevel();
void SetResultWeightLevel(int level);

// The level passed between the view and the settings dialog: stored when it
// is 0 to 6 (true), refused otherwise.
bool SetResultWeightLevelForDialog(int level);
int GetResultWeightLevelForDialog();

// How result owners get output names and the diagram's weight limit.
class vxResultGenerator {
public:
    class Manager {
    public:
        virtual ~Manager() = default;
        virtual SCName GetOutputName(const SCName& requested, bool keepOwn) = 0;
        virtual bool ReserveName(const SCName& name) = 0;
        virtual void ReleaseName(const SCName& name) = 0;
        virtual std::int32_t GetTooBigWeight() = 0;
    };
};
