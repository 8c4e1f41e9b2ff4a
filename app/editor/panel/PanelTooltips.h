#pragma once

class ContentComponent;

/** The tooltips of the panel's selectors and command buttons: what they do, their key,
    and, for one that is disabled in the current mode, why. */
namespace PanelTooltips
{
    /** Gives the panel's selectors and command buttons theirs. Called again whenever the
        mode changes. */
    void describe (ContentComponent& panel);
}
