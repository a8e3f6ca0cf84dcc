// Shows, at the start of "Game", after each closed unlock panel and after each evolution, the
// panels of features opened since they were last celebrated (one at a time), else at most one
// due tutorial from a fixed priority list, and when nothing shows lets the home screen show its
// daily reward ("ShowDailyReward").
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "core/tutorial/Tutorial.h"

class Transform;
class UnlockCondition;
class UnlockNewFeaturePanel;

class TutorialController : public Singleton<TutorialController> {
public:
    // A tutorial or an unlock panel is on screen: other screens hold back their popups.
    bool tutorialShowing = false;
    Ref<Transform> unlockNewFeaturePanelGroupTransform;

    Ref<Tutorial> battleStartTutorial;
    Ref<Tutorial> spawnUnitTutorial;
    Ref<Tutorial> upgradeTutorial;
    Ref<Tutorial> openEvolutionTutorial;
    Ref<Tutorial> x2SpeedButtonTutorial;
    Ref<Tutorial> summonTutorial;
    Ref<Tutorial> checkCardInforTutorial;
    Ref<Tutorial> dungeonTutorial;
    Ref<Tutorial> exchangeGemsForCoinsTutorial;
    Ref<Tutorial> summonSkillCardTutorial;
    Ref<Tutorial> checkSkillCardInforTutorial;
    Ref<Tutorial> equipSkillCardTutorial;
    Ref<Tutorial> upgradeMasteryNodeTutorial;
    Ref<Tutorial> showSupportCardPanelTutorial;
    // Every tutorial; the cloud-save snapshot copies their completion keys.
    std::vector<Ref<Tutorial>> tutorials;
    const UnlockNewFeaturePanel* unlockNewFeaturePanelTemplate = nullptr;

    // The field of that name ("battleStartTutorial"...), or null.
    Ref<Tutorial>* TutorialField(const std::string& fieldName);
    static const std::vector<std::string>& TutorialFieldNames();

    // The first condition of the save model's panel list that is unlocked and not yet
    // celebrated gets its panel; with none, the tutorials.
    void ShowUnlockNewFeaturePanels();
    // A panel for the condition under the panels' group. The mastery node that opens a
    // feature calls it with `emitEvent` false.
    virtual void ShowUnlockNewFeaturePanel(UnlockCondition* unlockCondition,
                                           bool emitEvent = false);
    // At most one due tutorial, in priority order; "ShowDailyReward" when none shows.
    void ShowTutorials();

    // Keeps a template built by code alive as long as this controller.
    void AdoptTemplate(std::unique_ptr<GameObject> root);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    // Saves that played battles before they had the first tutorials skip them.
    void CompleteFirstTutorialsOfPlayedSaves();
    uint64_t hideToken_ = 0;
    uint64_t evolveToken_ = 0;
    std::vector<std::shared_ptr<GameObject>> ownedTemplates_;
};
