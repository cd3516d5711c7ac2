// A world with a 1920x1080 canvas, and a way to put a UI object with one component on it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace qv::ui::test {

class UiTest : public ::testing::Test {
protected:
    UiTest() {
        log::setEchoToStderr(false);
        canvasObject = world.createObject("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }

    // An active object under `parent` (the canvas by default) with a RectTransform.
    GameObject* uiObject(const std::string& name, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, &(parent ? parent : canvasObject)->transform());
        o->AddComponent<RectTransform>();
        return o;
    }

    template <class T>
    T* add(const std::string& name, GameObject* parent = nullptr) {
        return uiObject(name, parent)->AddComponent<T>();
    }

    World world;
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;
};

}  // namespace qv::ui::test
