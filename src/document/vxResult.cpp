/*
 * Keeps the process-wide state behind results: the default display settings, the request counter
 * and the two weight levels. The defaults are one record under a mutex, filled from the
 * configuration store on first use by the main thread and written back by SetDefaults. New results
 * copy their settings from that record. The counter and the levels are atomics and need no lock.
 */
#include "document/vxResult.h"

#include <atomic>
#include <limits>
#include <mutex>

#include <wx/config.h>
#include <wx/thread.h>

namespace {

// The six keyed flags, in the order they are read and written.
struct KeyedFlag {
    const char* key;
    bool vxResultSettings::*flag;
};
// Loading and saving both run over this table, so a flag added here takes part in both.
constexpr KeyedFlag kKeyedFlags[] = {
    {"Result.SubIntermediate", &vxResultSettings::substitute},
    {"Result.UseAssumptions", &vxResultSettings::assumptions},
    {"Result.ShowName", &vxResultSettings::showName},
    {"Result.ShowIntermediate", &vxResultSettings::intermediate},
    {"Result.ShowSystem", &vxResultSettings::system},
    {"Result.ShowInOutputWindowIfTooBig", &vxResultSettings::output_if_too_big},
};

// Results are also made on the workers, so the defaults are locked.
std::mutex gDefaultsLock;
vxResultSettings gDefaults;  // the built-in defaults of the record
bool gDefaultsLoaded = false;

// The store is read on the GUI thread only; a worker uses what is there.
void LoadDefaultsLocked()
{
    // The caller must hold gDefaultsLock. A worker that comes first gets the built-in values and
    // leaves the loaded flag unset, so the main thread still reads the store later.
    if (gDefaultsLoaded || !wxThread::IsMain())
        return;
    // Passing false keeps wxWidgets from creating a store; without one, the next call tries again.
    wxConfigBase* config = wxConfigBase::Get(false);
    if (config == nullptr)
        return;
    const wxString oldPath = config->GetPath();
    config->SetPath("/Settings");
    for (const KeyedFlag& entry : kKeyedFlags) {
        bool value = false;
        // Read gives false for an absent key, and the built-in value then stays.
        if (config->Read(entry.key, &value))
            gDefaults.*entry.flag = value;
    }
    config->SetPath(oldPath);
    // Set after the loop, so a stored false for output_if_too_big still starts as true.
    gDefaults.output_if_too_big = true;
    gDefaults.keepRequestedName = false;
    gDefaultsLoaded = true;
}

// The first id handed out is 0, which keeps -1 free to mark a result without a request.
std::atomic<std::int32_t> gNextRequestId{0};
std::atomic<int> gCurrentLevel{6};
std::atomic<int> gDialogLevel{4};

} // namespace

vxResultSettings vxResultSettings::ConstructDefault()
{
    // This takes gDefaultsLock, and so does constructing a vxResult, whose settings start from
    // here. The mutex is not recursive, so neither may happen while the lock is held.
    vxResultSettings settings = GetDefaults();
    settings.name = SCName();
    settings.tooBig = false;
    return settings;
}

void vxResultSettings::SetShowInOutput(bool flag)
{
    if (tooBig) {
        output_if_too_big = flag;
    } else if (flag != output) {
        output = flag;
        // Switching output on also keeps the result there if it later becomes too big; switching
        // it off leaves output_if_too_big as it was.
        if (flag)
            output_if_too_big = true;
    }
}

bool vxResultSettings::Equals(const vxResultSettings& o) const
{
    // Settings that differ only in name or spareFlag count as equal.
    return diagram == o.diagram && output == o.output && output_if_too_big == o.output_if_too_big &&
           showName == o.showName && intermediate == o.intermediate && system == o.system &&
           assumptions == o.assumptions && substitute == o.substitute && tooBig == o.tooBig &&
           keepRequestedName == o.keepRequestedName;
}

vxResultSettings vxResultSettings::GetDefaults()
{
    std::lock_guard<std::mutex> guard(gDefaultsLock);
    LoadDefaultsLocked();
    return gDefaults;
}

void vxResultSettings::SetDefaults(const vxResultSettings& settings)
{
    {
        // The inner scope releases the lock before SaveDefaults, which takes it again and would
        // otherwise deadlock.
        std::lock_guard<std::mutex> guard(gDefaultsLock);
        const SCName keptName = gDefaults.name;
        gDefaults = settings;
        gDefaults.name = keptName;
    }
    SaveDefaults();
}

void vxResultSettings::SaveDefaults()
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (config == nullptr)
        return;
    vxResultSettings defaults;
    {
        // Only the copy is made under the lock; the store is written after its release.
        std::lock_guard<std::mutex> guard(gDefaultsLock);
        defaults = gDefaults;
    }
    const wxString oldPath = config->GetPath();
    config->SetPath("/Settings");
    for (const KeyedFlag& entry : kKeyedFlags)
        config->Write(entry.key, defaults.*entry.flag);
    config->SetPath(oldPath);
}

void vxResultSettings::ResetDefaultsForTesting()
{
    std::lock_guard<std::mutex> guard(gDefaultsLock);
    gDefaults = vxResultSettings();
    gDefaultsLoaded = false;
}

vxResult vxResult::ConstructStatus(std::int32_t status)
{
    vxResult result;
    result.status = status;
    return result;
}

vxResult vxResult::ConstructValue(const vxValue& value, std::int32_t status)
{
    vxResult result;
    result.first = value;
    result.latest = value;
    result.status = status;
    return result;
}

void vxResult::AssignRequestId()
{
    // Relaxed order is enough, as the ids need only be distinct and order no other data.
    requestId = gNextRequestId.fetch_add(1, std::memory_order_relaxed);
}

int ClampResultWeightLevel(int level)
{
    return level < 0 ? 0 : (level > 6 ? 6 : level);
}

std::int32_t ResultWeightLimitForLevel(int level)
{
    // Levels 1 to 5 double the limit from 16 to 256, and level 6 sets practically none. Level 9 is
    // clamped to 6, so the index stays inside the table.
    static constexpr std::int32_t kLimits[] = {0, 16, 32, 64, 128, 256, std::numeric_limits<std::int32_t>::max()};
    return kLimits[ClampResultWeightLevel(level)];
}

int GetResultWeightLevel() { return gCurrentLevel.load(); }
void SetResultWeightLevel(int level) { gCurrentLevel.store(ClampResultWeightLevel(level)); }

bool SetResultWeightLevelForDialog(int level)
{
    if (level < 0 || level > 6)
        return false;
    gDialogLevel.store(level);
    return true;
}

int GetResultWeightLevelForDialog() { return gDialogLevel.load(); }
