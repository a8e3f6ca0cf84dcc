// A booted game, signed out, against the services on an ephemeral port with the shipped seed,
// and the sign-in a player makes from the sign-in popup: Google, the first account offered,
// and "No" to the question whether to save to the cloud.
#pragma once

#include <cstdlib>
#include <memory>

#include "flow_fixture.h"
#include "online/account/NoDataSavedPopup.h"
#include "online/account/SignInPopup.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/cloud/CloudAuth.h"
#include "platform/signin/AccountChooser.h"
#include "support/CloudTestBackend.h"

class SignedOutFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        unsetenv("LANE_BATTLE_TEST_ACCOUNT");
        backend = std::make_unique<CloudTestBackend>();
        backend->StartShipped();
    }
    void TearDown() override {
        CloudAuth::ResetDefaultInstance();
        backend.reset();
        FlowTest::TearDown();
    }
    FirebaseServiceController* Firebase() { return FirebaseServiceController::Instance(); }

    // With the sign-in popup open (or opening). The save question comes whenever the services
    // answer; it is answered before going on, since opening later it would close whatever the
    // test opened next.
    void SignInFromThePopup() {
        ASSERT_NE(WaitForPopup<SignInPopup>(), nullptr);
        ASSERT_TRUE(Click("SignInWithGoogleButton"));
        ASSERT_TRUE(CloudTestBackend::StepUntil([] { return AccountChooser::IsOpen(); }));
        ASSERT_TRUE(Click("SignInAccount_0"));
        ASSERT_TRUE(CloudTestBackend::StepUntil([this] { return Firebase()->IsSignedIn(); }));
        Ref<NoDataSavedPopup> question(WaitForPopup<NoDataSavedPopup>());
        ASSERT_TRUE(question);
        ASSERT_TRUE(Click("NoButton"));
        ASSERT_TRUE(CloudTestBackend::StepUntil([&] { return !question; }));
    }

    std::unique_ptr<CloudTestBackend> backend;
};
