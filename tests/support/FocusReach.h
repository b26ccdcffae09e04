#pragma once
// The buttons of a focus scope that the arrows reach from one of them, step by step.
#include <set>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/FocusScope.h"

namespace test_support {

inline std::set<engine::GameObject*> FocusReachable(const std::vector<engine::GameObject*>& targets,
                                                    engine::GameObject& from) {
    std::set<engine::GameObject*> reached{&from};
    std::vector<engine::GameObject*> todo{&from};
    while (!todo.empty()) {
        engine::GameObject* at = todo.back();
        todo.pop_back();
        for (engine::Vec2 d : {engine::Vec2(1, 0), engine::Vec2(-1, 0), engine::Vec2(0, 1), engine::Vec2(0, -1)})
            if (engine::GameObject* next = engine::FocusNavigator::Neighbour(targets, *at, d); next && reached.insert(next).second)
                todo.push_back(next);
    }
    return reached;
}

} // namespace test_support
