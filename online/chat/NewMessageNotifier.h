// Marks unread chat messages.
#pragma once

#include "core/base/Singleton.h"

class NewMessageNotifier : public Singleton<NewMessageNotifier> {};
