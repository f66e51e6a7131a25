/*
 * Makes a joint's constraint rows when the solver asks how many there are, and copies them out
 * when it asks for the rows. The two calls share rows_, and made_ together with the saved step
 * rate and mixing values tells whether those rows fit the second request. If they do not, Bullet's
 * own calculation runs instead.
 */
#include "engine/physics/ConeTwist.h"

namespace engine::physics {

namespace {

// Bullet steps from one row to the next in scalars, not bytes, so the row size is divided by the
// scalar size.
constexpr int rowSkip = sizeof(btSolverConstraint) / sizeof(btScalar);

}  // namespace

void ConeTwist::getInfo1(btConstraintInfo1* info) {
    // The rows as the solver hands them to a joint: cleared, unbounded, its global mixing first.
    // Only what a joint writes and getInfo2 hands over is set (a memset of whole rows costs more).
    for (btSolverConstraint& row : rows_) {
        row.m_contactNormal1.setZero();
        row.m_relpos1CrossNormal.setZero();
        row.m_contactNormal2.setZero();
        row.m_relpos2CrossNormal.setZero();
        row.m_rhs = 0;
        row.m_cfm = 0;
        row.m_lowerLimit = -SIMD_INFINITY;
        row.m_upperLimit = SIMD_INFINITY;
    }
    rows_[0].m_cfm = solverInfo_.m_globalCfm;
    // Saved before the joint runs, since the joint may write its own value into this row.
    const btScalar cfm = rows_[0].m_cfm;
    btConstraintInfo2 made;
    made.fps = 1.f / solverInfo_.m_timeStep;
    made.erp = solverInfo_.m_erp;
    made.m_J1linearAxis = rows_[0].m_contactNormal1;
    made.m_J1angularAxis = rows_[0].m_relpos1CrossNormal;
    made.m_J2linearAxis = rows_[0].m_contactNormal2;
    made.m_J2angularAxis = rows_[0].m_relpos2CrossNormal;
    made.rowskip = rowSkip;
    made.m_constraintError = &rows_[0].m_rhs;
    made.cfm = &rows_[0].m_cfm;
    made.m_lowerLimit = &rows_[0].m_lowerLimit;
    made.m_upperLimit = &rows_[0].m_upperLimit;
    made.m_numIterations = solverInfo_.m_numIterations;
    made.m_damping = solverInfo_.m_damping;
    // This call also works out which limits are active, so the count below must be taken after it.
    getInfo2NonVirtual(&made, getRigidBodyA().getCenterOfMassTransform(),
                       getRigidBodyB().getCenterOfMassTransform(),
                       getRigidBodyA().getInvInertiaTensorWorld(),
                       getRigidBodyB().getInvInertiaTensorWorld());
    int rows = 3;
    if (getSolveSwingLimit()) {
        // When both swing spans are below the threshold the swing is locked and takes two rows;
        // otherwise one row holds the cone. A locked swing with an active twist limit gives 3 + 2
        // + 1 = 6, which is maxRows.
        const bool fixed = getSwingSpan1() < getFixThresh() && getSwingSpan2() < getFixThresh();
        rows += fixed ? 2 : 1;
    }
    if (getSolveTwistLimit()) ++rows;
    rowCount_ = rows;
    info->m_numConstraintRows = rows;
    info->nub = maxRows - rows;
    fps_ = made.fps;
    erp_ = made.erp;
    cfm_ = cfm;
    made_ = true;
}

void ConeTwist::getInfo2(btConstraintInfo2* info) {
    const bool ready = made_ && info->rowskip == rowSkip && info->fps == fps_ &&
                       info->erp == erp_ && info->cfm[0] == cfm_;
    // Cleared on either path, so one set of rows answers one request at most.
    made_ = false;
    if (!ready) {
        // Asked without the count first, or by another solver: Bullet's own way.
        btConeTwistConstraint::getInfo2(info);
        return;
    }
    for (int r = 0; r < rowCount_; ++r) {
        const btSolverConstraint& row = rows_[r];
        const int at = r * rowSkip;
        // Only x, y and z are copied; the fourth scalar of the solver's vectors is left alone.
        for (int k = 0; k < 3; ++k) {
            info->m_J1linearAxis[at + k] = row.m_contactNormal1[k];
            info->m_J1angularAxis[at + k] = row.m_relpos1CrossNormal[k];
            info->m_J2linearAxis[at + k] = row.m_contactNormal2[k];
            info->m_J2angularAxis[at + k] = row.m_relpos2CrossNormal[k];
        }
        info->m_constraintError[at] = row.m_rhs;
        info->cfm[at] = row.m_cfm;
        info->m_lowerLimit[at] = row.m_lowerLimit;
        info->m_upperLimit[at] = row.m_upperLimit;
    }
}

}  // namespace engine::physics
