/*
 * Parses the mastery JSON into one process-wide registry that owns the nodes and the stat
 * modifiers, and hands out raw pointers into it. Load empties the registry, builds and checks each
 * node, then links prerequisites in a second pass, once the kept nodes can be found by id. Stat
 * nodes are also attached to the modifier of the stat they feed. Clear, and so each new Load,
 * destroys the objects behind pointers handed out earlier.
 */
#include "progression/mastery/MasteryContent.h"

#include <map>
#include <memory>

#include "core/content/GameContent.h"
#include "core/modifiers/MasteryModifier.h"
#include "core/unlock/UnlockCondition.h"
#include "core/unlock/UnlockConditionContent.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "progression/mastery/MasteryNode.h"

namespace {
struct Registry {
    std::vector<std::unique_ptr<MasteryNode>> owned;
    std::vector<MasteryNode*> nodes;
    std::map<std::string, std::unique_ptr<MasteryModifier>> modifiers;
    int maxAds = 3;
};

Registry& R() {
    static Registry r;
    return r;
}

// A missing or non-object cost is accepted and leaves the output as it was, so a cost may be
// omitted; only a cost object whose item is unknown fails.
bool ReadCost(const nlohmann::json& j, ItemStack& out, const std::string& where) {
    if (!j.is_object()) return true;
    out.item = GameContent::FindItem(j.value("item", ""));
    out.amount.baseValue = j.value("amount", int64_t{0});
    if (!out.item) Log::Error("content/{}: {} names an unknown item", MasteryContent::kFile, where);
    return out.item != nullptr;
}
}  // namespace

bool MasteryContent::Load() {
    Clear();
    auto json = Content::ReadJson(kFile);
    if (!json || !json->is_object()) {
        Log::Error("content/{} must be an object", kFile);
        return false;
    }
    Registry& reg = R();
    reg.maxAds = json->value("maxAdsAmountDaily", 3);
    std::map<std::string, std::vector<std::string>> prerequisites;
    for (const auto& n : json->value("nodes", nlohmann::json::array())) {
        const std::string id = n.value("id", "");
        const std::string kind = n.value("kind", "");
        std::unique_ptr<MasteryNode> node;
        bool ok = !id.empty();
        if (kind == "Modifier") {
            auto stat = std::make_unique<MasteryNodeModifier>();
            stat->descriptionLocalizedString = n.value("description", "");
            for (const auto& l : n.value("levels", nlohmann::json::array())) {
                MasteryNodeModifierLevelInfor level;
                level.value = l.value("value", 0.0f);
                level.upgradeDuration = l.value("duration", int64_t{0});
                // Entry 0 is the starting level, which is never upgraded to, so it needs neither a
                // duration nor a cost. Later entries must pass both checks.
                const bool first = stat->levelInfors.empty();
                ok = ok && (first || level.upgradeDuration > 0) &&
                     (first || ReadCost(l.value("cost", nlohmann::json()),
                                        level.resourceRequireToUpgrade, id));
                stat->levelInfors.push_back(level);
            }
            // Two entries are the least that allow one upgrade: MaxLevel is the size minus one, so
            // 2 entries mean going from level 0 to 1.
            ok = ok && stat->levelInfors.size() >= 2;
            const std::string feeds = n.value("stat", "");
            if (ok && !feeds.empty()) {
                auto& modifier = reg.modifiers[feeds];
                // The first usable node that names a stat creates its modifier and sets the type;
                // later nodes for that stat join it, and their modifierType is not read.
                if (!modifier)
                    modifier = std::make_unique<MasteryModifier>(
                        static_cast<ModifierType>(n.value("modifierType", 1)), 0.0f);
                // The raw pointer stays valid after the move below, which hands over the same
                // object. As ok is already final here, a skipped node never gets into a modifier.
                modifier->nodes.push_back(stat.get());
            }
            node = std::move(stat);
        } else if (kind == "UnlockFeature") {
            auto feature = std::make_unique<MasteryNodeUnlockFeature>();
            feature->descriptionLocalizedString = n.value("description", "");
            feature->upgradeDuration = n.value("duration", int64_t{0});
            // The cast gives null for a condition of another type, and the check below then
            // rejects the node.
            feature->unlockCondition = dynamic_cast<MasteryUnlockCondition*>(
                UnlockConditionContent::Find(n.value("unlockCondition", "")));
            ok = ok && feature->upgradeDuration > 0 && feature->unlockCondition &&
                 ReadCost(n.value("cost", nlohmann::json()), feature->resourceRequireToUpgrade, id);
            node = std::move(feature);
        }
        // A bad node costs only itself: loading goes on and Load still returns true.
        if (!node || !ok) {
            Log::Error(
                "content/{}: node '{}' is not usable (kind, positive durations, costs, "
                "condition); skipped",
                kFile, id);
            continue;
        }
        node->id = id;
        node->iconSprite = n.value("icon", "");
        node->resourceRequireToComplete = GameContent::FindItem(n.value("completeWith", "Gem"));
        for (const auto& r : n.value("requires", nlohmann::json::array()))
            if (r.is_string()) prerequisites[id].push_back(r.get<std::string>());
        reg.nodes.push_back(node.get());
        reg.owned.push_back(std::move(node));
    }
    // Links wait until here so that a node may require one listed after it. Find(id) cannot give
    // null, since prerequisites are collected only for kept nodes. An unknown requirement is
    // logged and left out, while the node itself stays.
    for (auto& [id, list] : prerequisites)
        for (const std::string& other : list)
            if (MasteryNode* prerequisite = Find(other))
                Find(id)->nodesRequireToUpgradeLevel.push_back(prerequisite);
            else
                Log::Error("content/{}: node '{}' requires unknown '{}'", kFile, id, other);
    return true;
}

void MasteryContent::Clear() {
    R() = Registry{};
}

const std::vector<MasteryNode*>& MasteryContent::Nodes() {
    return R().nodes;
}

std::vector<MasteryUnlockCondition*> MasteryContent::UnlockConditions() {
    std::vector<MasteryUnlockCondition*> out;
    for (MasteryNode* n : R().nodes)
        if (auto* f = dynamic_cast<MasteryNodeUnlockFeature*>(n); f && f->unlockCondition)
            out.push_back(f->unlockCondition);
    return out;
}

MasteryNode* MasteryContent::Find(const std::string& id) {
    for (MasteryNode* n : R().nodes)
        if (n->id == id) return n;
    return nullptr;
}

MasteryModifier* MasteryContent::ModifierOf(const std::string& stat) {
    auto it = R().modifiers.find(stat);
    return it == R().modifiers.end() ? nullptr : it->second.get();
}

int MasteryContent::MaxAdsAmountDaily() {
    return R().maxAds;
}
