#pragma once

#include "app/Prompt.h"

// Answers every prompt of the program as if closed, without showing it.
class SilentPrompts : public PromptHandler
{
public:
    PromptMessageAnswer message(const PromptMessage &) override { return {}; }
    PromptFileAnswer file(const PromptFile &) override { return {}; }
    PromptInputAnswer input(const PromptInput &) override { return {}; }
};
