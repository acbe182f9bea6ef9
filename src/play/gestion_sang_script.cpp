/*
 * Takes five drops in disco, nine otherwise, from the "Sang" pool and starts each at the given
 * point, stopping early if the pool gives none.
 */
#include "play/gestion_sang_script.h"

#include "play/object_pooler.h"
#include "play/sang_script.h"

void GestionSangScript::bam(float posX, float posY, bool disco) {
    auto* pool = ObjectPooler::instance;
    if (!pool) return;
    const int drops = disco ? 5 : 9;
    for (int i = 0; i < drops; ++i) {
        platform::GameObject* drop = pool->GetPooledObject("Sang");
        if (!drop) return;
        sang.push_back(drop);
        if (auto* script = drop->getComponent<SangScript>()) script->activation(posX, posY);
    }
}
