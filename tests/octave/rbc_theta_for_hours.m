function theta = rbc_theta_for_hours(p, n)
% RBC_THETA_FOR_HOURS  The weight of leisure theta at which the RBC example
% (examples/rbc.tarn) works n hours in the steady state, at the parameters
% p (alpha, beta, delta). From the derivation in rbc_steady_state_by_hand:
% n/(1-n) = (1-alpha)*(y/n)/(theta*c/n), solved for theta.
R = 1/p.beta - 1 + p.delta;
kn = (p.alpha / R) ^ (1 / (1 - p.alpha));
yn = kn^p.alpha;
cn = yn - p.delta*kn;
theta = (1 - p.alpha) * yn * (1 - n) / (cn * n);
end
