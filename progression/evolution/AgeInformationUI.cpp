/*
 * Draws an age tile from the player's progress: Init compares the age's id with the current age
 * and derives line colours, icon tint and reward icons from the result. It keeps the age pointer,
 * which later redraws and the tap handler work from. OnCreated looks for the Button on the tile's
 * own object.
 */
#include "progression/evolution/AgeInformationUI.h"

#include <string>

#include "battle/campaign/Timeline.h"
#include "battle/popups/AgeInformationPopup.h"
#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"

void AgeInformationUI::OnCreated() {
    CoreBehaviour::OnCreated();
    BindClick(Ref<Button>(GetGameObject()->GetComponent<Button>()), this,
              &AgeInformationUI::OnOpenAgeInformationPopup);
}

void AgeInformationUI::SetGrayscale(Image* image, bool grayscale) {
    if (image) image->grayscale = grayscale ? 1.0f : 0.0f;
}

void AgeInformationUI::Init(const Age* shown) {
    age = shown;
    DataController* data = DATA();
    if (!age || !data) return;
    const int current = data->CurrentAge();
    const Timeline* timeline =
        data->timelines.empty() ? nullptr : data->timelines[data->TimelineId()];
    const int ages = timeline ? static_cast<int>(timeline->ages.size()) : 0;
    if (Image* image = ageImage.Get()) image->SetSprite(age->icon);
    if (Image* line = topLine.Get()) line->GetGameObject()->SetActive(age->id != ages - 1);
    if (Image* line = bottomLine.Get()) line->GetGameObject()->SetActive(age->id != 0);
    const bool locked = age->id > current;
    SetGrayscale(topLine.Get(), locked);
    // The line leading down to the current age keeps its colour on the next tile. With current age
    // 2, tile 3 has a gray top line and a coloured bottom line, while tile 4 has both gray.
    SetGrayscale(bottomLine.Get(), locked && age->id != current + 1);
    if (Image* image = ageImage.Get()) {
        // With current age 2, tile 2 gets 1, tile 3 gets 0.4 and tile 4 gets 0, a black
        // silhouette.
        const float tint = !locked ? 1.0f : (age->id == current + 1 ? kNextAgeTint : 0.0f);
        image->color = {tint, tint, tint, 1};
    }
    // UpdateStatus runs Init again on living tiles, so the icons of the previous draw go first;
    // otherwise they would pile up in the row.
    for (const Ref<RewardObject>& r : rewardObjects)
        if (RewardObject* reward = r.Get()) Destroy(reward->GetGameObject());
    rewardObjects.clear();
    if (Transform* parent = rewardsTransform.Get(); parent && rewardObjectTemplate)
        for (const ItemStack& reward : age->rewards) {
            RewardObject* icon = Instantiate(rewardObjectTemplate, parent->GetGameObject());
            if (!icon) continue;
            icon->Init(reward, current >= age->id, locked ? 1.0f : 0.0f);
            // Kept in the order of age->rewards, because OnEvolve looks up a reward's icon by its
            // index.
            rewardObjects.emplace_back(icon);
        }
    if (Text* name = ageNameText.Get()) name->SetTerm(age->ageNameLocalizedString);
    Utilities::SetLocalizedParameterValue(
        battleIdText.Get(), "x",
        std::to_string(data->CurrentTimeline() + 1) + "-" + std::to_string(age->id + 1));
}

void AgeInformationUI::OnOpenAgeInformationPopup() {
    if (AgeInformationPopup* popup = ageInformationPopup.Get(); popup && age) popup->Open(*age);
}
